#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Classes/Net/CmdSender.h"
#include "Classes/Net/NetworkUpdater.h"
#include "Classes/Net/RespHandler.h"
#include "Classes/Platform/DevIdentityLogin.h"
#include "Classes/Platform/FacebookController.h"
#include "Classes/Player/Player.h"
#include "Classes/Scenes/GameStatus.h"
#include "Classes/Scenes/LoadingScene.h"
#include "Classes/Scenes/UIScene.h"
#include "Classes/Scenes/Updater.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/UIBackgroundLayer.h"
#include "Classes/Utils/GameUtils.h"
#include "Classes/Utils/SimpleDialogLayer.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/FileUtils.h"
#include "framework/Bridge/PlatformBridge.h"
#include "framework/Bridge/PlatformEvents.h"
#include "framework/Layer/LayerKeyDispatcher.h"
#include "framework/Layer/LayerTouchDispatcher.h"
#include "framework/Layer/UILayerManager.h"
#include "framework/Localization/LocalizationManager.h"
#include "framework/Resource/ResourceManager.h"
#include "framework/Utils/TimeUtils.h"
#include "platform/desktop/bridge/DesktopBridge.h"
#include "server/GameServer.h"
#include "support/AppFixture.h"
#include "support/TestStatistics.h"

// The headless engine on the generated assets with a fresh profile store in a temporary directory, the layer
// dispatchers registered and the global menu sheets loaded. With startServer() the reference server runs on a
// free loopback port (clock injected) and the command channel points at it.
class MenuFixture : public ::testing::Test {
protected:
    // 2023-11-14 22:13:20 UTC, the harness's device clock at start.
    static constexpr int64_t START_SECONDS = 1700000000;

    void SetUp() override {
        app = std::make_unique<testsupport::HeadlessApp>();
        engine::FileUtils::getInstance()->setSearchPaths({BUBBLE_RESOURCES_DIR});
        char pattern[] = "/tmp/bubble-menus-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataDir = pattern;
        engine::FileUtils::getInstance()->setWritablePath(dataDir + "/");
        ASSERT_TRUE(DesktopBridge::installForDataDir(dataDir));
        Player::getInstance()->init(true);
        Player::getInstance()->setGameStatus(GameStatus::STATUS_NONE);
        Player::getInstance()->setShouldShowGuideMark(-1);
        TimeUtils::resetClockState();
        SoundPlayer::resetState();
        LocalizationManager::getInstance()->reset();
        LayerTouchDispatcher::getInstance()->reset();
        LayerTouchDispatcher::getInstance()->registerTouch();
        LayerKeyDispatcher::getInstance()->registerUIKeyDispatcher();
        Updater::getInstance()->registerWithFrameLoop();
        NetworkUpdater::getInstance()->setLoginSceneFactory([]() -> engine::Scene* { return LoadingScene::create(); });
        bridge = dynamic_cast<DesktopBridge*>(&PlatformBridge::get());
        ASSERT_NE(bridge, nullptr);
        // The server's development identity provider hands out the Facebook tokens, as in the program.
        bridge->setIdentityLogin(&DevIdentityLogin::login);
        ResourceManager* resources = ResourceManager::getInstance();
        for (const char* sheet : {"Images/plist/Share/Share", "Images/plist/UI/Common", "Images/plist/UI/Popup",
                                  "Images/plist/UI/PetAssociated", "Images/plist/UI/Other"})
            resources->loadPlistFromZCI(nullptr, std::string(sheet) + ".plist", std::string(sheet) + ".zci", true);
        savedPrimary = CmdSender::ONLINE_SERVER_URL;
        savedFallback = CmdSender::IP_ONLINE_SERVER_URL;
        testsupport::sendStatisticsTo(0);
    }

    void TearDown() override {
        testsupport::endStatistics();
        CmdSender::getInstance()->joinWorkers();
        if (bridge) bridge->joinLogin();
        FacebookController::getInstance()->logout();
        FacebookController::getInstance()->rearmAutoRebind();
        if (bridge) bridge->joinLogin();
        PlatformEvents::runQueued();
        NetworkUpdater::getInstance()->setLoginSceneFactory(nullptr);
        CmdSender::s_batchState.tryConsume();
        NetworkUpdater::getInstance()->abandonBatch();
        NetworkUpdater::getInstance()->clearErrorDialog();
        NetworkUpdater::getInstance()->removeWaitingPane();
        RespHandler::getInstance()->setLastErrorNO(0);
        app.reset();
        // The kept connection goes with the worker, so the server's stop does not wait for it to idle out.
        CmdSender::getInstance()->stopWorker();
        server.reset();
        CmdSender::setServerEndpoints(savedPrimary, savedFallback);
        LayerTouchDispatcher::getInstance()->unregisterTouch();
        LayerKeyDispatcher::getInstance()->unregisterUIKeyDispatcher();
        LayerTouchDispatcher::getInstance()->reset();
        ResourceManager::getInstance()->reset();
        Player::getInstance()->resetMemory();
        TimeUtils::resetClockState();
        SoundPlayer::resetState();
        PlatformBridge::install(nullptr);
        engine::FileUtils::getInstance()->reset();
        std::filesystem::remove_all(dataDir);
    }

    // The reference server with its clock at `seconds`, and the channel pointed at it.
    void startServer(int64_t seconds = START_SECONDS) {
        serverSeconds = seconds;
        server = std::make_unique<GameServer>();
        const int port = server->start(0);
        ASSERT_GT(port, 0) << server->lastError();
        server->setClock([this] { return serverSeconds; });
        testsupport::sendStatisticsTo(server->statsPort());
        const std::string endpoint = "127.0.0.1:" + std::to_string(port) + "/bubble/index.php";
        ASSERT_TRUE(CmdSender::setServerEndpoints(endpoint, endpoint));
    }

    // Frames until the command channel and the platform's reports have been idle for a few frames in a row (a
    // reply may be posted for the next frame), at most `limit` frames.
    void settle(int limit = 600) {
        constexpr int IDLE_FRAMES = 5;
        int idle = 0;
        for (int i = 0; i < limit; ++i) {
            CmdSender::getInstance()->joinWorkers();
            if (bridge) bridge->joinLogin();
            app->step();
            const bool quiet = !CmdSender::s_bIsProcessingCommand && !CmdSender::s_bIsRespHandled &&
                               PlatformEvents::getQueuedCount() == 0;
            idle = quiet ? idle + 1 : 0;
            if (idle >= IDLE_FRAMES) return;
        }
        ADD_FAILURE() << "the command channel did not settle";
    }

    // Runs the menu scene and lets its first screen finish opening.
    UIBackgroundLayer* runMenu() {
        engine::Director* director = engine::Director::getInstance();
        UIScene* menu = UIScene::create();
        if (!menu) return nullptr;
        if (director->getRunningScene()) director->replaceScene(menu);
        else director->runWithScene(menu);
        app->step(30);
        return UIBackgroundLayer::peekInstance();
    }

    template <class T>
    T* running() {
        return dynamic_cast<T*>(engine::Director::getInstance()->getRunningScene());
    }

    // The first node of type T in the running scene (depth first), or null.
    template <class T>
    T* find(engine::Node* from = nullptr) {
        if (!from) from = engine::Director::getInstance()->getRunningScene();
        if (!from) return nullptr;
        if (auto* t = dynamic_cast<T*>(from)) return t;
        for (engine::Node* child : from->getChildren())
            if (T* t = find<T>(child)) return t;
        return nullptr;
    }

    // Whether a visible label under the node shows the text.
    static bool showsText(engine::Node* node, const std::string& text) {
        if (!node || !node->isVisible()) return false;
        if (auto* label = dynamic_cast<engine::LabelBMFont*>(node); label && label->getString() == text) return true;
        for (engine::Node* child : node->getChildren())
            if (showsText(child, text)) return true;
        return false;
    }

    engine::Point centreOf(engine::Node* node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace(engine::Point(s.width / 2, s.height / 2));
    }
    void tapNode(engine::Node* node) { app->tap(centreOf(node)); }
    // The text of a key in the generated strings file.
    static std::string text(const std::string& key) {
        const char* t = LocalizationManager::getInstance()->getLocalizedString(key);
        return t ? t : "";
    }

    std::unique_ptr<testsupport::HeadlessApp> app;
    std::unique_ptr<GameServer> server;
    DesktopBridge* bridge = nullptr;
    int64_t serverSeconds = START_SECONDS;
    std::string dataDir;
    std::string savedPrimary;
    std::string savedFallback;
};
