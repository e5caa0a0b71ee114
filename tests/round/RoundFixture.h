#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "Classes/Board/BoardDriver.h"
#include "Classes/Board/Pop.h"
#include "Classes/Board/PopFactory.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Board/RandomManager.h"
#include "Classes/Board/Special/SpecialPopFactory.h"
#include "Classes/Pets/Pets.h"
#include "Classes/Player/Player.h"
#include "Classes/Round/GameLayer.h"
#include "Classes/Round/GameScene.h"
#include "Classes/Sound/SoundPlayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "framework/Bridge/PlatformBridge.h"
#include "framework/Layer/LayerKeyDispatcher.h"
#include "framework/Layer/LayerTouchDispatcher.h"
#include "framework/Resource/ResourceManager.h"
#include "platform/desktop/bridge/DesktopBridge.h"
#include "support/AppFixture.h"
#include "support/TestStatistics.h"

// The bits of a float, to compare factors exactly.
inline uint32_t floatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// A fresh profile store in a temporary directory, the headless engine with the layer dispatchers, the special
// bubble classes and fixed random seeds.
class RoundEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/bubble_round_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        DesktopBridge::Settings settings;
        settings.dataDir = root + "/data";
        bridge = DesktopBridge::create(settings);
        PlatformBridge::install(bridge);
        engine::FileUtils::getInstance()->setSearchPaths({root});
        engine::FileUtils::getInstance()->setWritablePath(root + "/writable/");
        Player::getInstance()->init(true);
        Player::getInstance()->setSoundEnabled(true);
        Player::getInstance()->setMusicEnabled(true);
        // A player past the first round's lessons (the guide tests set it back to 0).
        Player::getInstance()->setShouldShowGuideMark(1);
        app = std::make_unique<testsupport::HeadlessApp>();
        app->watch("gameevent");
        SoundPlayer::resetState();
        LayerTouchDispatcher::getInstance()->reset();
        LayerTouchDispatcher::getInstance()->registerTouch();
        LayerKeyDispatcher::getInstance()->registerUIKeyDispatcher();
        RandomManager::initRandomWithSeeds(1, 2, 3);
        SpecialPopFactory::install();
        Pets::setRoundPet(PET_NONE, 1);
        testsupport::sendStatisticsTo(0);
    }

    void TearDown() override {
        testsupport::endStatistics();
        driver.reset();
        app.reset();
        if (PopMatrix* m = PopMatrix::getInstance()) m->destory();
        if (Pets::pets) Pets::pets->destory();
        // A board left behind hands its bubbles' sprites to the pool; without a frame to drain it they would leak.
        engine::AutoreleasePool::getInstance().drain();
        Pets::setRoundPet(-1, 1);
        LayerTouchDispatcher::getInstance()->reset();
        ResourceManager::getInstance()->reset();
        SoundPlayer::resetState();
        PopFactory::setSpecialMaker(nullptr);
        engine::FileUtils::getInstance()->reset();
        PlatformBridge::install(nullptr);
        bridge.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // Adds the generated resource tree to the search path; false when this build has none.
    bool useGeneratedAssets() {
#ifdef BUBBLE_RESOURCES_DIR
        engine::FileUtils::getInstance()->setSearchPaths({root, BUBBLE_RESOURCES_DIR});
        return std::filesystem::exists(std::string(BUBBLE_RESOURCES_DIR) + "/Resources.en/strings.xml");
#else
        return false;
#endif
    }

    // A board driver (no round) on a picture, with an optional pet.
    void loadBoard(const char* picture, Pets* pet = nullptr) {
        driver = std::make_unique<BoardDriver>();
        driver->petToUse = pet;
        std::string err;
        ASSERT_TRUE(driver->load(picture, &err)) << err;
    }
    std::string shoot(Pop_type shooter, engine::Point target) {
        driver->setShooter(shooter);
        driver->fire(target);
        EXPECT_GE(driver->runUntilSettled(), 0) << "the board did not settle";
        return driver->gridText();
    }
    // The "gameevent" names posted since the last clear.
    std::vector<std::string> events() const { return app->notificationStrings("gameevent"); }
    int count(const std::string& event) const { return app->countNotifications("gameevent", event); }

    // A normal round on the running director; returns its controller.
    GameLayer* startRound() {
        GameScene* scene = GameScene::create(0);
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        app->director()->runWithScene(scene);
        app->step(1);
        return scene->getGameLayer();
    }
    // Steps until the introduction has finished (the round's time runs).
    void playUntilStarted(GameLayer* game, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !game->isGameStart(); ++i) app->step(1);
        ASSERT_TRUE(game->isGameStart());
    }

    std::string root;
    std::shared_ptr<DesktopBridge> bridge;
    std::unique_ptr<testsupport::HeadlessApp> app;
    std::unique_ptr<BoardDriver> driver;
};
