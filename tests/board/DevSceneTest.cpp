/*
 * Runs the board development scene on three screen shapes and plays one shot by touch, from the
 * guide on pressing to the shot's landing.
 */
#include "Classes/Board/AimLine.h"
#include "Classes/Board/BoardDevScene.h"
#include "Classes/Board/BoardDriver.h"
#include "Classes/Board/Pop.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Board/RandomManager.h"
#include "engine/nodes/Layer.h"
#include "support/AppFixture.h"

using engine::Point;

class BoardDevSceneTest : public ::testing::TestWithParam<engine::Size> {};

TEST_P(BoardDevSceneTest, ATapAboveTheShooterFiresAndTheAimLineFollowsTheFinger) {
    testsupport::HeadlessApp::Options options;
    options.frameSize = GetParam();
    testsupport::HeadlessApp app(options);
    // Fixed seeds, set before the scene is created, give each run the same draws.
    RandomManager::initRandomWithSeeds(4, 5, 6);
    BoardDevScene* scene = BoardDevScene::create();
    ASSERT_NE(scene, nullptr);
    app.runScene(scene);
    app.stepSeconds(2.0f);  // the opening bounce
    PopMatrix* m = scene->getDriver()->matrix();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getRowCount(), 5);
    // Remembered so that the check at the end can tell the next pop in the shooter from this one.
    Pop* shot = m->throwPop;
    // Touches come in screen design coordinates; the board may sit off the origin on other screen shapes.
    Point s = scene->getDriver()->getLayer()->convertToWorldSpace(shot->getPosition());

    // 40 to the left of the shooter, so the shot goes up at a slant.
    app.touchDown(Point(s.x - 40, 600));
    app.step(1);
    EXPECT_FALSE(scene->getAimLine()->getLastPath().segments.empty()) << "the guide shows while the finger is down";
    app.touchUp(Point(s.x - 40, 600));
    EXPECT_FALSE(m->getFetchComplete()) << "the release fired";
    app.stepSeconds(3.0f);
    EXPECT_NE(m->throwPop, shot);
    // Rows 0 to 13 are the grid and 15 is the shooter's; a shot that burst on landing counts as
    // well.
    EXPECT_TRUE(shot->getRow() < 14 || shot->isErased()) << "the shot joined the grid";
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, BoardDevSceneTest,
                         ::testing::Values(engine::Size(614, 1024), engine::Size(1536, 2048), engine::Size(1080, 2340)));
