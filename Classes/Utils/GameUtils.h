#pragma once

#include <set>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Scale9Sprite;
}  // namespace engine
class UILayer;

// Device and account identifiers, the writable paths, directory helpers and the nine-slice factory.
class GameUtils {
public:
    // The platform's writable directory (with a trailing '/'), its photo cache and the packaged photos.
    static std::string WRITABLE_PATH;
    static std::string WRITABLE_PHOTO_PATH;
    static const std::string LOCAL_PHOTO_PATH;  // "Images/photos/"

    // The profile's account.
    static std::string getUserID();
    static std::string getPassword();
    static std::string getSessionID();

    // Device facts from the platform ("" when unavailable).
    static std::string getDeviceID();
    static std::string getDeviceType();
    static std::string getOSVersion();
    static std::string getLocale();
    static std::string getAppVersionStr();
    // A fresh unique id (logs "new guid:%s").
    static std::string getNewGUID();

    // A nine-slice sprite from the cached frame of that name with the given cap rectangle; null when the frame is
    // missing.
    static engine::Scale9Sprite* createScale9(const std::string& frameName, const engine::Rect& insets);
    // The screens' pictures never come back null: a frame whose sheet is not loaded gives an empty node of the
    // size, so a screen keeps its layout and its controls. Both are anchored at their centre.
    // A stretched panel of the size (zero insets: the middle third stretches).
    static engine::Node* createPanel(const std::string& frameName, const engine::Rect& insets, const engine::Size& size);
    // A sprite of the frame; the empty node stands in with `fallback` size.
    static engine::Node* createPicture(const std::string& frameName, const engine::Size& fallback);

    // Adds every entry name of a directory except "." and ".." (prefixed by the directory when withPath); a missing
    // directory adds nothing. Logs "GameUtils::getAllFileNamesFromDir:fileNames.size:%d".
    static void getAllFileNamesFromDir(const std::string& dir, std::set<std::string>& names, bool withPath);
    // Deletes every regular file of a directory (not sub-directories), logging "GameUtils::deleteAllFilesFromDir:%s".
    static void deleteAllFilesFromDir(const std::string& dir);

    // Stretches a design-sized layer to the device's aspect ratio along one axis (same as KrUtils).
    static void stretchToFillScreen(UILayer* layer);
};
