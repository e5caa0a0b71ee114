/*
 * Provides the common ground for the network tests: a headless engine, a temporary data directory,
 * a manual clock and a command channel that starts idle. SetUp builds these up and hands CmdSender
 * an environment of small functions that read the fixture and Player. A test then sends commands
 * and calls pump, which waits for the worker and lets NetworkUpdater handle the outcome on the
 * test's thread. Much of the state sits in singletons, so TearDown has to undo what SetUp
 * installed. NetReceiver records the callbacks in the order they arrive.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Net/CmdSender.h"
#include "Classes/Net/NetworkUpdater.h"
#include "Classes/Net/RespHandler.h"
#include "Classes/Player/Player.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/Utils/Dialogs/NetDialogHooks.h"
#include "engine/backend/headless/HeadlessApplication.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "framework/Bridge/PlatformBridge.h"
#include "framework/Layer/LayerKeyDispatcher.h"
#include "framework/Layer/LayerTouchDispatcher.h"
#include "framework/Layer/UILayer.h"
#include "framework/Utils/TimeUtils.h"
#include "platform/desktop/bridge/DesktopBridge.h"
#include "support/TestStatistics.h"

// Receives command callbacks and final callbacks and writes what it saw to a shared event list.
class NetReceiver : public UILayer {
public:
    // Returns null when init fails, after giving up the reference from new. On success the object
    // is autoreleased, so the caller owns no reference. The event list is borrowed and must
    // outlive the receiver.
    static NetReceiver* create(std::vector<std::string>* events) {
        auto* r = new NetReceiver();
        r->events = events;
        if (!r->init()) {
            r->release();
            return nullptr;
        }
        r->autorelease();
        return r;
    }
    // Lets a test observe the destruction through a flag of its own, which must live at least as
    // long as the receiver.
    ~NetReceiver() override {
        if (alive) *alive = false;
    }

    // Takes ownership of the command. For one named "ping" with error number 0 the entry reads "cb
    // ping 0". The hook runs before the delete, so it may read the command but must not keep or
    // delete it.
    void onCmd(Cmd* cmd) {
        events->push_back("cb " + cmd->getName() + " " + std::to_string(cmd->getOutput()->getErrorNo()));
        if (onCmdHook) onCmdHook(cmd);
        delete cmd;
    }
    void onFinal() {
        events->push_back("final");
        if (onFinalHook) onFinalHook();
    }

    std::vector<std::string>* events = nullptr;
    std::function<void(Cmd*)> onCmdHook;
    std::function<void()> onFinalHook;
    bool* alive = nullptr;

protected:
    NetReceiver() = default;
};

// A headless director with a running scene, a fresh key/value store in a temporary directory, fixed device facts
// (the "key" of batch n is "key-n"), the log captured, and the command channel reset between tests.
class NetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        // Time stands still at this value in milliseconds unless a test moves the clock.
        clock = std::make_shared<engine::ManualClock>(1'700'000'000'000);
        engine::Clock::install(clock);
        TimeUtils::resetClockState();
        app = std::make_unique<engine::HeadlessApplication>();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        LayerTouchDispatcher::getInstance()->reset();
        LayerTouchDispatcher::getInstance()->registerTouch();
        LayerKeyDispatcher::getInstance()->registerUIKeyDispatcher();

        // mkdtemp writes the generated name over the X characters, so the pattern has to be a
        // writable array.
        char pattern[] = "/tmp/bubble-net-XXXXXX";
        dataDir = mkdtemp(pattern);
        // A failure here ends SetUp at once. Player is initialised only after the bridge for the
        // new directory is in place.
        ASSERT_TRUE(DesktopBridge::installForDataDir(dataDir));
        Player::getInstance()->init(true);

        CmdSender* sender = CmdSender::getInstance();
        sender->setEnvironment(testEnvironment());
        sender->setBatchTimeouts(0, 0);
        sender->setPhotoTimeouts(0, 0);
        sender->setPhotoDirectory(dataDir + "/photos/");
        std::filesystem::create_directories(dataDir + "/photos/");
        resetChannel();
        testsupport::sendStatisticsTo(0);
        NetDialogHooks::setLocalizer([](const std::string& key) { return "text:" + key; });
        NetworkUpdater::getInstance()->setLoginSceneFactory(nullptr);
    }

    // The channel is reset first, which joins the workers while the engine, bridge and data
    // directory still exist. The log sink captures this fixture and has to be gone before the
    // object is destroyed.
    void TearDown() override {
        testsupport::endStatistics();
        resetChannel();
        NetDialogHooks::setLocalizer(nullptr);
        NetworkUpdater::getInstance()->setLoginSceneFactory(nullptr);
        engine::Director::getInstance()->reset();
        app.reset();
        LayerTouchDispatcher::getInstance()->unregisterTouch();
        LayerKeyDispatcher::getInstance()->unregisterUIKeyDispatcher();
        LayerTouchDispatcher::getInstance()->reset();
        PlatformBridge::install(nullptr);
        std::filesystem::remove_all(dataDir);
        engine::Clock::install(nullptr);
        engine::setLogSink(nullptr);
        engine::setLogToStderr(true);
    }

    // The functions look up their values at each call, so a test can change the session id or the
    // online flag between two sends and the next one sees it.
    NetEnvironment testEnvironment() {
        NetEnvironment env;
        env.appVersion = [] { return std::string("19"); };
        env.newGuid = [this] { return "key-" + std::to_string(++guidCount); };
        env.deviceId = [] { return std::string("dev-1"); };
        env.deviceType = [] { return std::string("desktop"); };
        env.osVersion = [] { return std::string("os-1"); };
        env.locale = [] { return std::string("en_US"); };
        env.hasNetwork = [this] { return online; };
        env.userId = [] { return Player::getInstance()->getPlayerUserId(); };
        env.sessionId = [] { return Player::getInstance()->getSessionId(); };
        env.password = [] { return Player::getInstance()->getPassword(); };
        return env;
    }

    // Puts the channel back to idle with nothing pending and the primary endpoint in use.
    void resetChannel() {
        CmdSender* sender = CmdSender::getInstance();
        sender->joinWorkers();
        // With the workers joined, an outcome left over from the last batch is discarded here, so
        // the next update does not take it for a new one.
        CmdSender::s_batchState.tryConsume();
        NetworkUpdater::getInstance()->abandonBatch();
        NetworkUpdater::getInstance()->clearErrorDialog();
        NetworkUpdater::getInstance()->removeWaitingPane();
        RespHandler::getInstance()->setLastErrorNO(0);
        CmdSender::s_bIsPicDownloaded.store(false);
        CmdSender::USED_SERVER_URL.set(CmdSender::ONLINE_SERVER_URL);
    }

    // Points both endpoints at a server (the fallback at another, when given).
    void useEndpoints(const std::string& primary, const std::string& fallback) {
        ASSERT_TRUE(CmdSender::setServerEndpoints(primary, fallback));
    }

    // Waits for the batch worker, then runs one frame of the session driver.
    void pump() {
        // Joining first means the outcome is already there when update runs, so one call is enough
        // and the tests need no sleeping or polling.
        CmdSender::getInstance()->joinWorkers();
        NetworkUpdater::getInstance()->update();
    }

    // Matches a part of a single line; text that spans two log entries is not found.
    bool logged(const std::string& needle) const {
        for (const std::string& l : logLines) {
            if (l.find(needle) != std::string::npos) return true;
        }
        return false;
    }
    std::string allLog() const {
        std::string s;
        for (const std::string& l : logLines) s += l + "\n";
        return s;
    }

    std::shared_ptr<engine::ManualClock> clock;
    std::unique_ptr<engine::HeadlessApplication> app;
    engine::Scene* scene = nullptr;
    std::string dataDir;
    std::vector<std::string> logLines;
    // Counts the keys handed out; the increment comes before use, so the first is 1.
    int guidCount = 0;
    // Read through hasNetwork; set it to false to send without a transfer.
    bool online = true;
};
