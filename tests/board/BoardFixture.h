#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/Board/BoardDriver.h"
#include "Classes/Board/BoardGeometry.h"
#include "Classes/Board/Pop.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Board/RandomManager.h"
#include "engine/platform/Log.h"
#include "support/AppFixture.h"

// A headless director with a board driver; fixed seeds so every run replays the same draws.
class BoardFixture : public ::testing::Test {
protected:
    static constexpr float SHOOTER_X = 317.5f;

    void SetUp() override {
        RandomManager::initRandomWithSeeds(1, 2, 3);
        app = std::make_unique<testsupport::HeadlessApp>();
        driver = std::make_unique<BoardDriver>();
    }
    void TearDown() override {
        driver.reset();
        app.reset();
    }
    void load(const char* board) {
        std::string err;
        ASSERT_TRUE(driver->load(board, &err)) << err;
    }
    // Puts `shooter` into the shooter, fires at target and waits for the board to settle.
    std::string shoot(Pop_type shooter, engine::Point target) {
        driver->setShooter(shooter);
        driver->fire(target);
        EXPECT_GE(driver->runUntilSettled(), 0) << "the board did not settle";
        return driver->gridText();
    }
    std::string shoot(const char* board, Pop_type shooter, engine::Point target) {
        load(board);
        return shoot(shooter, target);
    }
    PopMatrix* m() const { return driver->matrix(); }
    engine::Point shooterPos() const { return m()->throwPop->getPosition(); }
    engine::Point up() const { return engine::Point(SHOOTER_X, 700); }

    std::unique_ptr<testsupport::HeadlessApp> app;
    std::unique_ptr<BoardDriver> driver;
};
