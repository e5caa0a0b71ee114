#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Player/Player.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "framework/Bridge/PlatformBridge.h"
#include "framework/Utils/TimeUtils.h"
#include "platform/desktop/bridge/DesktopBridge.h"

// A profile on a fresh SQLite store in a temporary data directory, a manual clock and UTC local time. The Player
// singleton is re-initialised from the fresh store for every test.
class ProfileFixture : public ::testing::Test {
protected:
    // 2026-03-04 12:00:00 UTC, a Wednesday.
    static constexpr int64_t kStart = 1772625600;

    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        char pattern[] = "/tmp/bubble_profile_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        dataDir = root + "/data";
        clock = std::make_shared<engine::ManualClock>(kStart * 1000);
        engine::Clock::install(clock);
        TimeUtils::resetClockState();
        openStore();
        engine::setLogToStderr(false);
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        player()->init(true);
    }

    void TearDown() override {
        engine::setLogSink(nullptr);
        engine::setLogToStderr(true);
        PlatformBridge::install(nullptr);
        bridge.reset();
        engine::Clock::install(nullptr);
        TimeUtils::resetClockState();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // (Re)opens the store of the data directory and installs it, as a restart of the program would.
    void openStore() {
        PlatformBridge::install(nullptr);
        bridge.reset();
        DesktopBridge::Settings settings;
        settings.dataDir = dataDir;
        bridge = DesktopBridge::create(settings);
        ASSERT_NE(bridge, nullptr);
        PlatformBridge::install(bridge);
    }

    void setNow(int64_t seconds) { clock->setMillis(seconds * 1000); }
    int64_t now() const { return clock->nowSeconds(); }

    bool logged(const std::string& text) const {
        for (const auto& l : logLines) {
            if (l.find(text) != std::string::npos) return true;
        }
        return false;
    }

    static Player* player() { return Player::getInstance(); }

    std::string root;
    std::string dataDir;
    std::shared_ptr<engine::ManualClock> clock;
    std::shared_ptr<DesktopBridge> bridge;
    std::vector<std::string> logLines;
};
