/*
 * Passes account questions to the player profile and device questions to the JNI bridge, keeping
 * no copy here, so each call asks again. Builds nine-slice panels and pictures that fall back to
 * an empty node, and lists or clears directories through POSIX calls. Clearing relies on listing:
 * the paths are gathered first and removed afterwards.
 */
#include "Classes/Utils/GameUtils.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Classes/Player/Player.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "framework/Bridge/JniUtils.h"

std::string GameUtils::WRITABLE_PATH;
std::string GameUtils::WRITABLE_PHOTO_PATH;
const std::string GameUtils::LOCAL_PHOTO_PATH = "Images/photos/";

std::string GameUtils::getUserID() { return Player::getInstance()->getPlayerUserId(); }
std::string GameUtils::getPassword() { return Player::getInstance()->getPassword(); }
std::string GameUtils::getSessionID() { return Player::getInstance()->getSessionId(); }

std::string GameUtils::getDeviceID() { return JniUtils::getDeviceID(); }
std::string GameUtils::getDeviceType() { return JniUtils::getDeviceType(); }
std::string GameUtils::getOSVersion() { return JniUtils::getOsVersion(); }
std::string GameUtils::getLocale() { return JniUtils::getLocale(); }
std::string GameUtils::getAppVersionStr() { return JniUtils::getAppVersionCode(); }

std::string GameUtils::getNewGUID() {
    std::string guid = JniUtils::getNewGUID();
    engine::log("new guid:%s", guid.c_str());
    return guid;
}

engine::Scale9Sprite* GameUtils::createScale9(const std::string& frameName, const engine::Rect& insets) {
    return engine::Scale9Sprite::createWithSpriteFrameName(frameName, insets);
}

engine::Node* GameUtils::createPanel(const std::string& frameName, const engine::Rect& insets, const engine::Size& size) {
    engine::Node* node = createScale9(frameName, insets);
    // From here on node is non-null, and the anchor and size below apply to the sprite and the
    // empty node alike.
    if (!node) node = engine::Node::create();
    node->setAnchorPoint(engine::Point(0.5f, 0.5f));
    node->setContentSize(size);
    return node;
}

engine::Node* GameUtils::createPicture(const std::string& frameName, const engine::Size& fallback) {
    engine::Node* node = engine::Sprite::createWithSpriteFrameName(frameName);
    if (!node) {
        node = engine::Node::create();
        // Only the empty node takes the fallback size; a found sprite keeps its own.
        node->setContentSize(fallback);
    }
    node->setAnchorPoint(engine::Point(0.5f, 0.5f));
    return node;
}

// Adds to the caller's set without clearing it, so the logged size also counts names that were
// there before. The set sorts the names and drops duplicates.
void GameUtils::getAllFileNamesFromDir(const std::string& dir, std::set<std::string>& names, bool withPath) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) {
        engine::log("GameUtils::getAllFileNamesFromDir: cannot open %s", dir.c_str());
        engine::log("GameUtils::getAllFileNamesFromDir:fileNames.size:%d", static_cast<int>(names.size()));
        return;
    }
    std::string prefix = dir;
    // Both "a/b" and "a/b/" give "a/b/x.png" for an entry x.png; the empty test keeps back() off
    // an empty string.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    while (struct dirent* entry = ::readdir(d)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        names.insert(withPath ? prefix + name : name);
    }
    ::closedir(d);
    engine::log("GameUtils::getAllFileNamesFromDir:fileNames.size:%d", static_cast<int>(names.size()));
}

void GameUtils::deleteAllFilesFromDir(const std::string& dir) {
    std::set<std::string> paths;
    getAllFileNamesFromDir(dir, paths, true);
    // The directory is already closed here, so removals cannot disturb a running readdir.
    for (const std::string& path : paths) {
        struct stat st{};
        // Only plain files are removed; a link is removed itself, never followed.
        if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        engine::log("GameUtils::deleteAllFilesFromDir:%s", path.c_str());
        // A failed removal is logged and the loop goes on, so some files may remain.
        if (::unlink(path.c_str()) != 0) engine::log("GameUtils::deleteAllFilesFromDir: cannot delete %s", path.c_str());
    }
}
