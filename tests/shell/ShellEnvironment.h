/*
 * Sets up the surroundings the shell tests need: a fresh directory on disk, a desktop bridge that
 * stores its data there, and a player initialised on top of it. The constructor installs these in
 * process-wide singletons, and the destructor takes them out again in an order that ends with
 * deleting the directory. Only one object should exist at a time, since a second would replace the
 * first one's bridge and search path.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Player/Player.h"
#include "engine/platform/FileUtils.h"
#include "framework/Bridge/PlatformBridge.h"
#include "platform/desktop/bridge/DesktopBridge.h"

// A temporary directory that serves as the asset search path and the writable path, with the player's
// key/value store in a fresh SQLite file there.
class ShellEnvironment {
public:
    ShellEnvironment() {
        // mkdtemp writes the final name into this buffer, so it has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/bubble_shell_XXXXXX";
        // A fatal assertion returns from the function and cannot be used in a constructor, so
        // failures are only recorded here.
        if (!mkdtemp(pattern)) ADD_FAILURE() << "no temporary directory";
        root = pattern;
        DesktopBridge::Settings settings;
        settings.dataDir = root + "/data";
        bridge = DesktopBridge::create(settings);
        if (!bridge) ADD_FAILURE() << "no key/value store";
        // The bridge goes in before the player is initialised, because the player's store is
        // reached through it.
        PlatformBridge::install(bridge);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setSearchPaths({root});
        files->setWritablePath(root + "/writable/");
        Player::getInstance()->init(true);
        // Both switches start on, so a test that wants silence has to turn them off itself.
        Player::getInstance()->setSoundEnabled(true);
        Player::getInstance()->setMusicEnabled(true);
    }
    ~ShellEnvironment() {
        engine::FileUtils::getInstance()->reset();
        PlatformBridge::install(nullptr);
        // The bridge is let go before the directory is deleted, since its data lies inside.
        bridge.reset();
        std::error_code ec;
        // The overload with an error code does not throw; an exception leaving a destructor would
        // end the test program.
        std::filesystem::remove_all(root, ec);
    }
    // A copy would delete the same directory a second time and take the bridge out while the other
    // object still uses it.
    ShellEnvironment(const ShellEnvironment&) = delete;
    ShellEnvironment& operator=(const ShellEnvironment&) = delete;

    // Writes an asset file under the search path.
    void writeFile(const std::string& relative, const std::vector<unsigned char>& bytes) const {
        const std::filesystem::path p = std::filesystem::path(root) / relative;
        // Names may contain directories, such as Images/a.png, and an ofstream does not create
        // them.
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    }
    void writeText(const std::string& relative, const std::string& text) const {
        writeFile(relative, std::vector<unsigned char>(text.begin(), text.end()));
    }

    // A 2 x 2 RGBA PNG image.
    static std::vector<unsigned char> smallPng() {
        return {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
                0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72,
                0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
                0xcf, 0xc0, 0xf0, 0x1f, 0x0a, 0x21, 0x14, 0x00, 0x45, 0xcc, 0x07, 0xf9, 0x66, 0xcb, 0xff,
                0x39, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    }

    std::string root;
    std::shared_ptr<DesktopBridge> bridge;
};
