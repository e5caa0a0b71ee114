#include "Classes/Board/AimLine.h"
#include "Classes/Board/BoardDevScene.h"
#include "Classes/Board/BoardDriver.h"
#include "Classes/Board/Pop.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Board/RandomManager.h"
#include "support/AppFixture.h"

using engine::Point;

TEST(BoardDevScene, ATapAboveTheShooterFiresAndTheAimLineFollowsTheFinger) {
    testsupport::HeadlessApp app;
    RandomManager::initRandomWithSeeds(4, 5, 6);
    BoardDevScene* scene = BoardDevScene::create();
    ASSERT_NE(scene, nullptr);
    app.runScene(scene);
    app.stepSeconds(2.0f);  // the opening bounce
    PopMatrix* m = scene->getDriver()->matrix();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getRowCount(), 5);
    Pop* shot = m->throwPop;
    Point s = shot->getPosition();

    app.touchDown(Point(s.x - 40, 600));
    app.step(1);
    EXPECT_FALSE(scene->getAimLine()->getLastPath().segments.empty()) << "the guide shows while the finger is down";
    app.touchUp(Point(s.x - 40, 600));
    EXPECT_FALSE(m->getFetchComplete()) << "the release fired";
    app.stepSeconds(3.0f);
    EXPECT_NE(m->throwPop, shot);
    EXPECT_TRUE(shot->getRow() < 14 || shot->isErased()) << "the shot joined the grid";
}
