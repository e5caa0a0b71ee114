// The new-line timeline of the balancing report: it only reads the round (a seed plays the same with it), and its
// lines follow the random source's curves at the times they were printed.
#include <cstdio>
#include <vector>

#include "Classes/Round/Autoplay.h"
#include "Classes/Round/RoundTimeline.h"
#include "RoundFixture.h"

namespace {

// One parsed line of the report. The time is in seconds, as printed, while the interval stays in
// the unit of getPopUpdateInterval; timed is 0 or 1.
struct TimelineLine {
    int round = 0, rows = 0, timed = 0, colours = 0, newRows = 0, board = 0;
    float at = 0, interval = 0;
};

// Rewinds first, since the stream was last used for writing, and must run before the file is
// closed. A line counts only if all eight fields are read; any other fails the test, but reading
// goes on so that each bad line is reported.
std::vector<TimelineLine> readLines(std::FILE* f) {
    std::vector<TimelineLine> lines;
    std::rewind(f);
    char buf[256];
    while (std::fgets(buf, sizeof buf, f)) {
        TimelineLine l;
        if (std::sscanf(buf, "line round %d: at %fs rows %d timed %d interval %f colours %d new %d board %d", &l.round,
                        &l.at, &l.rows, &l.timed, &l.interval, &l.colours, &l.newRows, &l.board) == 8)
            lines.push_back(l);
        else
            ADD_FAILURE() << "not a timeline line: " << buf;
    }
    return lines;
}

}  // namespace

class RoundTimelineTest : public RoundEnvironment {};

TEST_F(RoundTimelineTest, ReadsTheRoundWithoutChangingItAndFollowsTheCurves) {
    app->runScene();
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    // Plays 70 seconds by autoplay and returns score, shots and board as text. The empty scene
    // first retires the round before; the clock and seeds are then set ahead of GameScene::create,
    // so both runs start from the same state.
    auto play = [&](bool withTimeline) {
        engine::RefPtr<RoundTimeline> timeline;
        // The reference lives until the lambda returns and so covers the whole round. Round number
        // 2 is arbitrary, but must match the check on the lines below.
        if (withTimeline) timeline.reset(RoundTimeline::create(out));
        if (timeline) timeline->setRound(2);
        app->director()->replaceScene(engine::Scene::create());
        app->step(1);
        app->clock().setMillis(1700000000000);
        RandomManager::initRandomWithSeeds(21, 22, 23);
        GameScene* scene = GameScene::create(0);
        scene->addChild(Autoplay::create());
        app->director()->replaceScene(scene);
        app->stepSeconds(70);
        GameLayer* game = scene->getGameLayer();
        return std::to_string(game->getScore()) + " " + std::to_string(game->getShotCount()) + "\n" +
               game->getMatrix()->snapshot().toText();
    };
    // Only the second run writes to the file, so it holds the lines of a single round and their
    // times can be checked as rising from 0.
    const std::string without = play(false);
    const std::string with = play(true);
    EXPECT_EQ(with, without) << "the same seed plays the same round with the timeline";

    const std::vector<TimelineLine> lines = readLines(out);
    std::fclose(out);
    ASSERT_FALSE(lines.empty());
    int timed = 0;
    float last = 0;
    for (const TimelineLine& l : lines) {
        SCOPED_TRACE(l.at);
        EXPECT_EQ(l.round, 2);
        EXPECT_GE(l.at, last) << "in the order of the round";
        last = l.at;
        EXPECT_GE(l.rows, 1);
        if (l.timed) {
            ++timed;
            EXPECT_EQ(l.rows, 1) << "the timer brings one row";
        }
        // Printed with two decimals: the curves are read at the printed time, away from their steps.
        EXPECT_EQ(l.interval, RandomManager::getPopUpdateInterval(l.at * 1000.0f));
        EXPECT_EQ(l.colours, RandomManager::getPopTypesCountByTime(l.at * 1000.0f));
        EXPECT_GE(l.newRows, 1);
        EXPECT_LE(l.newRows, l.colours) << "new rows take only the colours in play";
        EXPECT_GE(l.board, l.newRows);
    }
    EXPECT_GE(timed, 2) << "70 seconds see the timer's rows (every 10 s at first)";
}

// The time goes in as milliseconds and comes out as seconds: 41520 gives 41.52s. The interval is
// not an argument; it follows from the time, 7000 at 41520 and 10000 at 20000, so a change to that
// curve changes these strings too.
TEST_F(RoundTimelineTest, LineFormat) {
    char line[160];
    RoundTimeline::formatLine(line, sizeof line, 3, 41520.0f, 1, true, 6, 5, 6);
    EXPECT_STREQ(line, "line round 3: at 41.52s rows 1 timed 1 interval 7000 colours 6 new 5 board 6");
    RoundTimeline::formatLine(line, sizeof line, 1, 20000.0f, 5, false, 3, 3, 3);
    EXPECT_STREQ(line, "line round 1: at 20.00s rows 5 timed 0 interval 10000 colours 3 new 3 board 3");
}
