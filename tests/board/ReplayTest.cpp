/*
 * Plays the same seeded game twice in one process and demands identical traces, so anything left
 * over in static state from the first run shows up as a difference.
 */
#include <functional>
#include <string>

#include "BoardFixture.h"
#include "Classes/Board/BoardLog.h"
#include "Classes/Board/Random.h"

using engine::Point;

namespace {

// Plays 25 shots from an opening board and records, frame by frame, where the shot is and what the grid holds.
std::string playSequence() {
    RandomManager::initRandomWithSeeds(21, 22, 23);
    testsupport::HeadlessApp app;
    BoardDriver driver;
    driver.timerEnabled = true;
    driver.start();
    // Aiming has its own generator, so choosing targets takes no draws from the streams of the
    // game.
    Random aim(5);
    std::string trace;
    for (int shot = 0; shot < 25; ++shot) {
        if (driver.matrix()->isGameOver()) break;
        driver.fire(Point(40.0f + aim.nextFloat() * 534.0f, 500 + aim.nextFloat() * 400));
        // The cap of 400 frames keeps a shot that never settles from hanging the test.
        for (int frame = 0; frame < 400 && !driver.isSettled(); ++frame) {
            driver.step(1);
            Pop* p = driver.matrix()->throwPop;
            Point at = p ? p->getPosition() : Point();
            trace += std::to_string(at.x) + "," + std::to_string(at.y) + ";";
        }
        trace += "\n" + driver.gridText() + std::to_string(driver.score) + " " + std::to_string(driver.gold) + "\n";
    }
    return trace;
}

}  // namespace

TEST(BoardReplay, FixedSeedsReplayAWholeSequenceFrameByFrame) {
    BoardLog::enabled = false;
    std::string first = playSequence();
    std::string second = playSequence();
    BoardLog::enabled = true;
    // Two empty traces would be equal too, so the length shows that something was played.
    EXPECT_GT(first.size(), 1000u);
    EXPECT_EQ(first, second);
}
