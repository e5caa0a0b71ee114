// A whole round on the headless engine: opening, Ready/Go, frame loop, pause, warning row and game over.
#include <algorithm>

#include "Classes/Board/RandomManager.h"
#include "Classes/Pets/PetsEgg.h"
#include "Classes/UI/GamePauseLayer.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/labels/LabelAtlas.h"
#include "RoundFixture.h"

using engine::Point;

namespace {

// Callers read the round's state on the very next line, so these tests depend on the listeners
// having run before this returns.
void post(const char* event) {
    engine::NotificationCenter::getInstance()->postNotification("gameevent", event);
}

// Gives the first occurrence, so 0 says that nothing was posted before the event and -1 that it
// was not posted at all.
long indexOf(const std::vector<std::string>& v, const std::string& e) {
    auto it = std::find(v.begin(), v.end(), e);
    return it == v.end() ? -1 : it - v.begin();
}

}  // namespace

// Adds nothing to the fixture but a suite name. SetUp leaves the round with PET_NONE, so a test
// that needs a pet calls setRoundPet before startRound builds the scene.
class RoundTest : public RoundEnvironment {};

// Walks the opening in steps that stop just short of and just past each change: the pet panel ends
// at 2.25 s and Ready/Go 1.5 s later, at 3.75 s. Changing either duration means moving the steps
// with it.
TEST_F(RoundTest, OpeningRunsShowpopsPetPanelAndReadyGo) {
    if (!useGeneratedAssets()) GTEST_SKIP() << "no generated resources in this build";
    Pets::setRoundPet(PET_CAT, 1);
    GameLayer* game = startRound();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getActionSpeedScale(), 0.75f);
    // A copy of the events taken after the single frame that startRound runs, so it holds what the
    // scene posted on creation and in that first frame.
    std::vector<std::string> seen = events();
    EXPECT_EQ(indexOf(seen, "showpops"), 0);
    EXPECT_EQ(indexOf(seen, "petinfodone"), -1) << "the cat's panel is still showing";
    EXPECT_FALSE(game->isTouchEnabled());
    // Panel: in 0.375 s, 1.125 s, out 0.375 s, 0.375 s: "petinfodone" after 2.25 s.
    app->stepSeconds(2.2f);
    // 2.2 s is still short of the panel's 2.25 s; the next 0.1 s passes it, at 2.3 s.
    EXPECT_EQ(count("petinfodone"), 0);
    app->stepSeconds(0.1f);
    EXPECT_EQ(count("petinfodone"), 1);
    // Ready/Go lasts 1.5 s, then the time runs and touches are on.
    app->stepSeconds(1.4f);
    // 2.3 + 1.4 = 3.7 s, just before the 3.75 s at which Ready/Go ends; the following 0.2 s
    // reaches 3.9 s.
    EXPECT_FALSE(game->isGameStart());
    EXPECT_EQ(game->getTimeElapsed(), 0.0f);
    app->stepSeconds(0.2f);
    EXPECT_TRUE(game->isGameStart());
    EXPECT_TRUE(game->isTouchEnabled());
    EXPECT_TRUE(Pets::pets->getIsReadyForThrow());
}

// Elapsed time is kept in milliseconds while step takes seconds. One frame of 0.2 s would be 200
// ms but counts as 50; ten frames of 0.01 s are below the cap and count in full, adding 100 for a
// total of 150.
TEST_F(RoundTest, TheRoundsTimeAdvancesByAtMostFiftyMillisecondsAFrame) {
    GameLayer* game = startRound();
    playUntilStarted(game);
    // The clock may already have moved by the time the introduction is seen to be over, so the
    // checks compare differences and not absolute times.
    const float before = game->getTimeElapsed();
    app->step(1, 0.2f);
    EXPECT_FLOAT_EQ(game->getTimeElapsed() - before, 50.0f);
    app->step(10, 0.01f);
    EXPECT_NEAR(game->getTimeElapsed() - before, 150.0f, 0.01f);
    // The difficulty follows the round's time: new lines come sooner the longer it lasts.
    EXPECT_GT(RandomManager::getPopUpdateInterval(0), RandomManager::getPopUpdateInterval(200000));
}

TEST_F(RoundTest, BackKeyPausesOnlyAfterTheIntroductionAndResumes) {
    // There is deliberately no playUntilStarted here: the first key press has to fall within the
    // introduction, where it is consumed but must not pause.
    GameLayer* game = startRound();
    EXPECT_TRUE(app->keyBack()) << "consumed during the introduction";
    EXPECT_FALSE(game->isPaused());
    playUntilStarted(game);
    EXPECT_TRUE(app->keyBack());
    EXPECT_TRUE(game->isPaused());
    EXPECT_TRUE(app->director()->isPaused());
    const float t = game->getTimeElapsed();
    app->step(30);
    EXPECT_EQ(game->getTimeElapsed(), t) << "no time passes while paused";
    EXPECT_TRUE(app->keyBack()) << "the pause layer resumes";
    EXPECT_FALSE(app->director()->isPaused());
    // The director runs again at once, but the round's own pause flag is only checked after 0.3 s
    // of frames, which leaves the pause layer time to close.
    app->stepSeconds(0.3f);
    EXPECT_FALSE(game->isPaused());
    EXPECT_GT(game->getTimeElapsed(), t);
}

TEST_F(RoundTest, GoingToTheBackgroundPausesTheRound) {
    GameLayer* game = startRound();
    playUntilStarted(game);
    post("gameenterbackground");
    EXPECT_TRUE(game->isPaused());
    // A second report while already paused must leave a pause layer that still works, which the
    // tap on its resume button then proves.
    post("gameenterbackground");
    ASSERT_NE(game->getPauseLayer(), nullptr);
    ScaleMenuItemSprite* resume = game->getPauseLayer()->getResumeButton();
    ASSERT_NE(resume, nullptr);
    // The button's position is relative to its parent, while a tap is given in world coordinates,
    // hence the conversion through the parent.
    app->tap(resume->getParent()->convertToWorldSpace(resume->getPosition()));
    app->stepSeconds(0.3f);
    EXPECT_FALSE(game->isPaused()) << "the resume button resumes";
}

TEST_F(RoundTest, AReleaseFiresOnTheNextFrameAndTheLabelsShowTheBoardsArithmetic) {
    // The score and coin labels need their character maps.
    if (!useGeneratedAssets()) GTEST_SKIP() << "no generated resources in this build";
    GameLayer* game = startRound();
    playUntilStarted(game);
    // Row 1 has nine bubbles of colour 2 and a hole at column 4. A shot of colour 2 into the hole
    // joins them into a run of ten, so the shot is sure to score.
    GridModel g;
    ASSERT_TRUE(g.fromText("1111111111\n2222.22222\n"));
    PopMatrix* m = game->replaceBoard(g);
    // The bubble to throw is set by hand because its colour would otherwise come from the random
    // source. Its row and column are set before updatePosition, which takes no arguments and has
    // to find them in place.
    Pop::convertToType(m->throwPop, POP_COLOR_2);
    m->throwPop->updateRowCol(BoardGeometry::POP_THROWABLE_ROW, BoardGeometry::POP_THROWABLE_COL);
    m->throwPop->updatePosition();
    const Point hole = g.position(1, 4);
    app->touchDown(hole);
    app->touchUp(hole);
    // Press and release have both been delivered, yet no shot is counted until a frame has run.
    EXPECT_EQ(game->getShotCount(), 0);
    app->step(1);
    EXPECT_EQ(game->getShotCount(), 1) << "the release is fired on the next frame";
    // Leaves time for the flight, the burst and the labels to catch up before their text is
    // compared with the totals.
    app->stepSeconds(3);
    EXPECT_GT(game->getScore(), 0) << game->getMatrix()->snapshot().toTextTrimmed();
    ASSERT_NE(game->getScoreLabel(), nullptr);
    ASSERT_NE(game->getGoldLabel(), nullptr);
    EXPECT_EQ(game->getScoreLabel()->getString(), std::to_string(game->getScore()));
    EXPECT_EQ(game->getGoldLabel()->getString(), std::to_string(game->getGold()));
    EXPECT_EQ(game->getDailyTaskCounter(3012), game->getScore());
    EXPECT_EQ(game->getDailyTaskCounter(3013), game->getGold());
}

// Uses two boards on a round without a pet: ten rows (0 to 9) only bring up the pinch frame, while
// thirteen rows (0 to 12) lose the round.
TEST_F(RoundTest, WarningRowShowsTheFailLineAndGameOverEndsTheRoundOnce) {
    GameLayer* game = startRound();
    playUntilStarted(game);
    GridModel g;
    ASSERT_TRUE(g.fromText("1212121212\n3434343434\n1212121212\n3434343434\n1212121212\n3434343434\n"
                           "1212121212\n3434343434\n1212121212\n3434343434\n"));
    game->replaceBoard(g);
    app->step(1);
    ASSERT_NE(game->getPinchFrame(), nullptr);
    EXPECT_TRUE(game->getPinchFrame()->isVisible()) << "a bubble sits in the warning row";
    EXPECT_FALSE(game->getIsGameOver());

    ASSERT_TRUE(g.fromText("1212121212\n3434343434\n1212121212\n3434343434\n1212121212\n3434343434\n"
                           "1212121212\n3434343434\n1212121212\n3434343434\n1212121212\n3434343434\n"
                           "1212121212\n"));
    game->replaceBoard(g);
    // Forgets the events of the opening and the first board, so that the counts below belong to
    // the lost board alone.
    app->clearNotifications();
    app->step(1);
    EXPECT_TRUE(game->getIsGameOver()) << "game over is set as soon as nothing rescues the round";
    // Two more reports in one frame change nothing.
    post("matrixgameover");
    post("matrixgameover");
    EXPECT_EQ(count("gameover"), 1);
    // The end comes in two stages: "gameover" is posted in the frame that finds the board lost,
    // and "endgame" is expected within the next two seconds.
    app->stepSeconds(2);
    EXPECT_EQ(count("endgame"), 1);
    EXPECT_TRUE(game->getIsRoundEnded());
    EXPECT_FALSE(game->getPinchFrame()->isVisible());
    app->stepSeconds(2);
    EXPECT_EQ(count("gameover"), 1);
    EXPECT_EQ(count("endgame"), 1) << "the end runs once a round";
}

// The same thirteen rows that end a round without a pet. Here "willgameover" is posted and rows 11
// and 12 are emptied, so the round goes on.
TEST_F(RoundTest, PenguinRescuesTheFirstLostGrid) {
    Pets::setRoundPet(PET_PENGUIN, 1);
    GameLayer* game = startRound();
    playUntilStarted(game);
    GridModel g;
    ASSERT_TRUE(g.fromText("1212121212\n3434343434\n1212121212\n3434343434\n1212121212\n3434343434\n"
                           "1212121212\n3434343434\n1212121212\n3434343434\n1212121212\n3434343434\n"
                           "1212121212\n"));
    PopMatrix* m = game->replaceBoard(g);
    app->clearNotifications();
    app->step(1);
    EXPECT_EQ(count("willgameover"), 1);
    EXPECT_FALSE(game->getIsGameOver());
    EXPECT_TRUE(m->isRowEmpty(11));
    EXPECT_TRUE(m->isRowEmpty(12));
}

TEST_F(RoundTest, KingKongBonusTimeMultipliesEveryFactorByFive) {
    Pets::setRoundPet(PET_KINGKONG, 1);
    GameLayer* game = startRound();
    playUntilStarted(game);
    // The cap of 300 frames turns a bonus that never starts into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 300 && !game->isInPetBonusTime(); ++i) app->step(1);
    ASSERT_TRUE(game->isInPetBonusTime());
    // The factor is read after a reaction to a bubble colour, both during and after the bonus
    // time, so the same call gives 5 and then 1.
    Pets::pets->reactToPopType(POP_COLOR_1);
    EXPECT_EQ(Pets::pets->getBonus(), 5.0f);
    app->stepSeconds(27);
    EXPECT_FALSE(game->isInPetBonusTime());
    Pets::pets->reactToPopType(POP_COLOR_1);
    EXPECT_EQ(Pets::pets->getBonus(), 1.0f);
}

TEST_F(RoundTest, ClearBonusAddsTenThousandPerClearAndCoinBannerWaitsItsTurn) {
    GameLayer* game = startRound();
    playUntilStarted(game);
    GridModel g;
    ASSERT_TRUE(g.fromText("1212121212\n"));
    PopMatrix* m = game->replaceBoard(g);
    // Cleared before the step, because that frame detects the clear and the counts below must
    // start from it.
    app->clearNotifications();
    app->step(1);
    EXPECT_EQ(m->getNumClears(), 1) << "row 2 is empty";
    game->actionShowCoinEarned(Point(100, 500));
    EXPECT_EQ(std::count(game->getBannerLog().begin(), game->getBannerLog().end(), "G_got_coin.png"), 0)
        << "no coin banner during another banner";
    // Read once the clear has been counted but before its bonus is paid, so the difference after
    // 1.5 s is the bonus for one clear: 1 x 10000.
    const int before = game->getScore();
    app->stepSeconds(1.5f);
    EXPECT_EQ(count("clearbonusdrop"), 1);
    EXPECT_EQ(count("clearbonusdone"), 1);
    EXPECT_EQ(game->getScore() - before, 10000);
}

TEST_F(RoundTest, FeverStartsOnceAndItsEndAfterGameOverLeavesTheMusicOff) {
    GameLayer* game = startRound();
    playUntilStarted(game);
    // Counts over the whole audio log since the start of the test, so a second "bombon" that
    // restarted the music would make it 2.
    auto feverMusic = [&] {
        int n = 0;
        for (const auto& call : app->audio()->getCalls())
            if (call.find("bubble_fire.ogg") != std::string::npos) ++n;
        return n;
    };
    post("bombon");
    post("bombon");
    EXPECT_TRUE(game->getIsFeverOn());
    EXPECT_EQ(feverMusic(), 1);
    post("bomboff");
    EXPECT_FALSE(game->getIsFeverOn());
    // Fever is started again so that the last "bomboff" has something to end, this time with game
    // over already set.
    post("bombon");
    game->setIsGameOver(true);
    // Marks the end of the log, so the loop looks only at the calls made by the last "bomboff";
    // scenery music from earlier in the round is allowed.
    const size_t callsBefore = app->audio()->getCalls().size();
    post("bomboff");
    for (size_t i = callsBefore; i < app->audio()->getCalls().size(); ++i)
        EXPECT_EQ(app->audio()->getCalls()[i].find("bubble_bg_scene"), std::string::npos) << "no scenery music after game over";
}

TEST_F(RoundTest, ANewRoundStartsItsComboRecordAtZero) {
    // max_combo is static and outlives a round, so the value has to be planted before startRound
    // for the reset to show.
    PopMatrix::max_combo = 9;  // left by a round abandoned from the pause menu
    GameLayer* game = startRound();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(PopMatrix::max_combo, 0);
}

TEST_F(RoundTest, EggStartsWithTwoClearAllBubblesAndHoldsTheTimeForItsBanner) {
    Pets::setRoundPet(PET_EGG, 1);
    GameLayer* game = startRound();
    // Waits for the event itself instead of a fixed time, so the steps below are measured from the
    // end of the pet panel.
    for (int i = 0; i < 600 && count("petinfodone") == 0; ++i) app->step(1);
    app->stepSeconds(1.55f);  // Ready/Go
    EXPECT_FALSE(game->isGameStart()) << "the pet-event banner holds the time";
    // 1.55 + 0.5 = 2.05 s after the panel: the clear-all is already loaded in the thrower, but the
    // banner still blocks bursts. One more second, at 3.05 s, is past the banner.
    app->stepSeconds(0.5f);
    PopMatrix* m = game->getMatrix();
    ASSERT_NE(m->getThrowPop(), nullptr);
    EXPECT_EQ(m->getThrowPop()->getType(), POP_CLEAR_ALL);
    EXPECT_FALSE(m->getCanDisposePop()) << "no burst while the banner runs";
    app->stepSeconds(1.0f);
    EXPECT_TRUE(game->isGameStart()) << "the banner's end starts the time";
    EXPECT_EQ(count("showpeteventdone"), 1);
    EXPECT_TRUE(m->getCanDisposePop());
    // The cast is unchecked and valid only because the round was started with PET_EGG. Of the two
    // clear-alls one is in the thrower, which leaves 1.
    EXPECT_EQ(static_cast<PetsEgg*>(Pets::pets)->clearAllLeft, 1) << "the second clear-all comes with the next fetch";
}
