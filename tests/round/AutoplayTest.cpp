// The autoplay player: its choice on a drawn board and a seeded round that replays exactly.
#include "Classes/Round/Autoplay.h"
#include "RoundFixture.h"

using engine::Point;

// The tests check the player's choice on a fixed board, then let it play rounds as a child node of
// the scene, where stepping the app drives it.
class AutoplayTest : public RoundEnvironment {};

TEST_F(AutoplayTest, ChoosesTheLandingThatBurstsTheMost) {
    GridModel g;
    ASSERT_TRUE(g.fromText(
        "2222222222\n"
        "3333333344\n"));
    const Point shooter = g.position(BoardGeometry::POP_THROWABLE_ROW, BoardGeometry::POP_THROWABLE_COL);
    Autoplay::Choice c = Autoplay::chooseTarget(g, shooter, POP_COLOR_4);
    ASSERT_TRUE(c.found);
    EXPECT_GT(c.value, 1000) << "a landing next to the two 4s bursts them";
    // The 4s stand in columns 8 and 9, so a landing that touches them cannot lie left of column 7.
    EXPECT_GE(c.col, 7);
    // Eight 3s and the shot make a group of 9, so the value is 1000 + 90 - 2 = 1088.
    EXPECT_EQ(Autoplay::landingValue(g, 2, 0, POP_COLOR_3), 1000 + 10 * 9 - 2);
}

namespace {

struct Outcome {
    int score;
    int coins;
    int shots;
    std::string grid;
};

}  // namespace

TEST_F(AutoplayTest, ASeededRoundReplaysTheSameScore) {
    app->runScene();
    auto play = [&] {
        // From an empty scene, so no earlier round re-seeds the streams when it goes.
        app->director()->replaceScene(engine::Scene::create());
        // One frame completes the scene change before the clock and the seeds are set.
        app->step(1);
        app->clock().setMillis(1700000000000);
        // Seeding must come before the scene is created, because building the round may already
        // draw from the streams.
        RandomManager::initRandomWithSeeds(11, 12, 13);
        GameScene* scene = GameScene::create(0);
        Autoplay* player = Autoplay::create();
        scene->addChild(player);
        app->director()->replaceScene(scene);
        app->stepSeconds(45);
        GameLayer* game = scene->getGameLayer();
        Outcome o{game->getScore(), game->getGold(), game->getShotCount(), game->getMatrix()->snapshot().toText()};
        // Guards against two idle rounds that would match trivially.
        EXPECT_GT(o.shots, 5);
        return o;
    };
    Outcome first = play();
    Outcome second = play();
    EXPECT_EQ(first.score, second.score);
    EXPECT_EQ(first.coins, second.coins);
    EXPECT_EQ(first.shots, second.shots);
    EXPECT_EQ(first.grid, second.grid);
    EXPECT_GT(first.score, 0);
}

TEST_F(AutoplayTest, StreaksBringThePetBombsAndTheFever) {
    GameScene* scene = GameScene::create(0);
    scene->addChild(Autoplay::create());
    app->director()->runWithScene(scene);
    GameLayer* game = scene->getGameLayer();
    int feverFrames = 0;
    // At most 5400 frames, 90 s at 60 frames a second; the loop leaves early once both the fever
    // and a counted bomb have been seen.
    for (int i = 0; i < 60 * 90 && !game->getIsRoundEnded(); ++i) {
        app->step(1);
        if (game->getIsFeverOn()) ++feverFrames;
        if (feverFrames > 0 && game->getDailyTaskCounter(3009) > 0) break;
    }
    ASSERT_GT(count("bombon"), 0) << "three bursting shots in a row hand over bombs";
    EXPECT_GT(feverFrames, 0);
    EXPECT_GT(game->getDailyTaskCounter(3009), 0) << "bombs exploded";
}
