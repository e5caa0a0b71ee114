// The first round's lessons: the hole takes the touches, the round gets only the end of a touch that ends there.
#include "Classes/UI/GameGuideBaseLayer.h"
#include "Classes/UI/GoldLevelPopupLayer.h"
#include "RoundFixture.h"
#include "engine/nodes/Scene.h"

using engine::Point;

namespace {

// Counts the guide layers that are direct children of the running scene; without a scene the
// answer is 0.
int guidesOnScreen() {
    int n = 0;
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        for (engine::Node* child : scene->getChildren()) n += dynamic_cast<GameGuideBaseLayer*>(child) != nullptr;
    return n;
}

}  // namespace

// The fixture starts a round for a player whose guide mark is still 0, the state in which the
// lessons appear. The tests find the current lesson through getActiveGuide and aim their touches
// by its hole.
class GuideTest : public RoundEnvironment {
protected:
    GameLayer* startNewPlayersRound() {
        // The mark is set before the round is created, so that the round already finds a new
        // player.
        Player::getInstance()->setShouldShowGuideMark(0);
        GameLayer* game = startRound();
        if (game) playUntilStarted(game);
        app->step(1);
        return game;
    }
};

TEST_F(GuideTest, ATapOutsideTheHoleDoesNothing) {
    GameLayer* game = startNewPlayersRound();
    ASSERT_NE(game, nullptr);
    GuideBaseLayer* lesson = game->getActiveGuide();
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(guidesOnScreen(), 1);
    EXPECT_EQ(game->getMatrix()->getGuideDropMark(), 0) << "no new lines while the lessons run";
    const engine::Rect hole = lesson->getHoleWorldRect();
    // Sixty units below the hole's lower edge; the assertion that follows makes sure the point
    // really lies outside.
    const Point outside(hole.getMidX(), hole.getMinY() - 60);
    ASSERT_FALSE(hole.containsPoint(outside));
    app->tap(outside);
    app->step(30);
    EXPECT_EQ(game->getShotCount(), 0) << "no shot";
    EXPECT_EQ(game->getActiveGuide(), lesson) << "the lesson stays";
    EXPECT_FALSE(lesson->getIsCompleted());
    // An x of 0 stands for no shot waiting.
    EXPECT_EQ(game->getPendingShotPoint().x, 0.0f);
}

TEST_F(GuideTest, ATouchEndingInTheHoleCompletesTheLessonAndTheRoundGetsOnlyItsEnd) {
    GameLayer* game = startNewPlayersRound();
    ASSERT_NE(game, nullptr);
    // Held here: a completed lesson removes itself.
    engine::RefPtr<GuideBaseLayer> first(game->getActiveGuide());
    ASSERT_NE(first.get(), nullptr);
    const engine::Rect hole = first->getHoleWorldRect();
    const Point inside(hole.getMidX(), hole.getMidY());
    app->touchDown(Point(hole.getMidX(), hole.getMinY() - 60));
    // No frame is stepped between this read and the next, so the idle time cannot grow by itself
    // and exact equality holds.
    const float idleBefore = game->getIdleTime();
    app->touchUp(inside);
    EXPECT_EQ(game->getIdleTime(), idleBefore) << "the round never saw the touch begin (a begin resets its idle time)";
    // The release stores the target at once; the shot is counted after the frames stepped further
    // down.
    EXPECT_NE(game->getPendingShotPoint().x, 0.0f) << "the end became the round's shot";
    EXPECT_TRUE(first->getIsCompleted());
    GuideBaseLayer* second = game->getActiveGuide();
    ASSERT_NE(second, nullptr);
    // The pointers can be compared because the first lesson is still held, so its address cannot
    // have been reused.
    EXPECT_NE(second, first.get()) << "the swap lesson follows";
    EXPECT_EQ(second->getHoleShape(), GuideBaseLayer::HOLE_CIRCLE);
    app->step(2);
    EXPECT_EQ(game->getShotCount(), 1);
    EXPECT_EQ(guidesOnScreen(), 1) << "the fire lesson removed itself";
}

// Plays the lessons in order by tapping the middle of each hole. After the third there is no
// active guide, the mark is stored as 1 and the drop mark goes from 0 to -1, which lets new lines
// come.
TEST_F(GuideTest, TheThreeLessonsEndWithTheGuideMarkSetAndTheRoundRestarted) {
    GameLayer* game = startNewPlayersRound();
    ASSERT_NE(game, nullptr);
    for (int lesson = 0; lesson < 3; ++lesson) {
        GuideBaseLayer* guide = game->getActiveGuide();
        ASSERT_NE(guide, nullptr) << "lesson " << lesson + 1;
        // Waits for running actions to end before the hole is read and tapped. The limit of 300
        // frames keeps a stuck action from hanging the test.
        for (int i = 0; i < 300 && !GameLayer::isActionAllOver(); ++i) app->step(1);
        const engine::Rect hole = guide->getHoleWorldRect();
        app->tap(Point(hole.getMidX(), hole.getMidY()));
        // One frame for the round to act on the tap before the next lesson is fetched.
        app->step(1);
    }
    EXPECT_EQ(game->getActiveGuide(), nullptr);
    EXPECT_EQ(Player::getInstance()->getShouldShowGuideMark(), 1);
    EXPECT_EQ(game->getMatrix()->getGuideDropMark(), -1) << "new lines may come";
    EXPECT_LT(game->getTimeElapsed(), 100.0f) << "the round's clock started again";
}

// Checks the drawing commands instead of pixels, so the hole shown on screen and the hole that
// takes touches are proved to be the same rectangle.
TEST_F(GuideTest, TheScreenIsDarkenedByAnInvertedClipWhoseStencilIsTheHole) {
    if (!useGeneratedAssets()) GTEST_SKIP() << "no generated resources in this build";
    GameLayer* game = startNewPlayersRound();
    ASSERT_NE(game, nullptr);
    // The band of the fire lesson, then the round swap hole.
    for (int lesson = 0; lesson < 2; ++lesson) {
        GuideBaseLayer* guide = game->getActiveGuide();
        ASSERT_NE(guide, nullptr) << "lesson " << lesson + 1;
        for (int i = 0; i < 300 && !GameLayer::isActionAllOver(); ++i) app->step(1);
        // Another frame, so that the command list shows the lesson with its actions settled.
        app->step(1);
        const engine::Rect hole = guide->getHoleWorldRect();
        const engine::DrawCommand* clip = nullptr;
        // The last clip pushed is kept, so clips drawn earlier in the frame do not matter.
        for (const engine::DrawCommand& c : app->renderer().getCommands())
            if (c.kind == engine::DrawCommand::Kind::PushClip) clip = &c;
        ASSERT_NE(clip, nullptr) << "lesson " << lesson + 1 << ": the darkness is clipped";
        EXPECT_TRUE(clip->inverted) << "dark everywhere but the hole";
        // Centre and size are compared with a tolerance of one unit, since the drawn stencil need
        // not match the touch rectangle to the last fraction.
        EXPECT_NEAR(clip->texRect.getMidX(), hole.getMidX(), 1.0f) << "lesson " << lesson + 1;
        EXPECT_NEAR(clip->texRect.getMidY(), hole.getMidY(), 1.0f) << "lesson " << lesson + 1;
        EXPECT_NEAR(clip->texRect.size.width, hole.size.width, 1.0f) << "lesson " << lesson + 1;
        EXPECT_NEAR(clip->texRect.size.height, hole.size.height, 1.0f) << "lesson " << lesson + 1;
        // The tap comes after the checks because clip points into the renderer's list, which the
        // next frame may rebuild.
        app->tap(Point(hole.getMidX(), hole.getMidY()));
        app->step(1);
    }
}

TEST_F(GuideTest, GuideMarkOneShowsNoLessons) {
    Player::getInstance()->setShouldShowGuideMark(1);
    GameLayer* game = startRound();
    ASSERT_NE(game, nullptr);
    playUntilStarted(game);
    // Two more frames give a late lesson the chance to show up before its absence is checked.
    app->step(2);
    EXPECT_EQ(game->getActiveGuide(), nullptr);
    EXPECT_EQ(guidesOnScreen(), 0);
    EXPECT_EQ(game->getMatrix()->getGuideDropMark(), -1);
}



// The mark is 0, so a normal round would teach; mode 1 must hold the lessons back.
TEST_F(GuideTest, AGoldRushRoundShowsNoLessons) {
    Player::getInstance()->setShouldShowGuideMark(0);
    GameScene* scene = GameScene::create(1);
    ASSERT_NE(scene, nullptr);
    app->director()->runWithScene(scene);
    GameLayer* game = scene->getGameLayer();
    // The reminder appears at some frame within the loop and blocks the start, so the container is
    // searched after each step and the button pressed as soon as the layer is found.
    for (int i = 0; i < 600 && !game->isGameStart(); ++i) {
        app->step(1);
        if (engine::Node* container = game->getContainerLayer())
            for (engine::Node* child : container->getChildren())
                if (auto* reminder = dynamic_cast<GoldLevelPopupLayer*>(child)) reminder->startBtnCallback(nullptr);
    }
    ASSERT_TRUE(game->isGameStart());
    app->step(2);
    EXPECT_EQ(game->getActiveGuide(), nullptr);
    EXPECT_EQ(guidesOnScreen(), 0);
    EXPECT_EQ(Player::getInstance()->getShouldShowGuideMark(), 0) << "the lessons wait for a normal round";
}
