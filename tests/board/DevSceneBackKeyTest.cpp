#include "Classes/Board/BoardDevScene.h"
#include "Classes/Board/RandomManager.h"
#include "Classes/Scenes/UIScene.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "support/AppFixture.h"

// The back key of the board development scene: back to the menu when it was opened from another scene, the end
// of the program when it is the first scene.
class BoardDevBackKeyTest : public ::testing::Test {
protected:
    testsupport::HeadlessApp app;
    engine::Director* director() { return engine::Director::getInstance(); }
};

TEST_F(BoardDevBackKeyTest, AsTheFirstSceneTheBackKeyEndsTheProgram) {
    RandomManager::initRandomWithSeeds(4, 5, 6);
    BoardDevScene* scene = BoardDevScene::create();
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->getReturnsToMenu());
    app.runScene(scene);
    app.step(2);
    EXPECT_FALSE(director()->isEndRequested());
    app.keyBack();
    EXPECT_TRUE(director()->isEndRequested());
    EXPECT_EQ(dynamic_cast<UIScene*>(director()->getRunningScene()), nullptr) << "no menu is opened on the way out";
    EXPECT_EQ(app.countLogs("back to the menu"), 0);
}

TEST_F(BoardDevBackKeyTest, OpenedFromAnotherSceneTheBackKeyReturnsToTheMenuOnce) {
    RandomManager::initRandomWithSeeds(4, 5, 6);
    engine::Scene* before = engine::Scene::create();
    ASSERT_NE(before, nullptr);
    app.runScene(before);
    app.step(1);
    BoardDevScene* scene = BoardDevScene::create();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->getReturnsToMenu());
    director()->replaceScene(scene);
    app.step(2);
    ASSERT_EQ(director()->getRunningScene(), scene);
    app.keyBack();
    app.keyBack();  // a second press before the change must not queue another menu
    app.step(2);
    EXPECT_NE(dynamic_cast<UIScene*>(director()->getRunningScene()), nullptr);
    EXPECT_FALSE(director()->isEndRequested());
    EXPECT_EQ(app.countLogs("back to the menu"), 1);
    // The board scene is gone and no longer takes the key.
    app.keyBack();
    app.step(1);
    EXPECT_EQ(app.countLogs("board development scene: back"), 1);
}
