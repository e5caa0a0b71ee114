#pragma once

#include <functional>
#include <string>

namespace engine {
class Scene;
}

// What the dialogs and the session driver need of the rest of the game: texts by key, the button click, the
// in-memory profile reset and the loading scene of a relogin.
class NetDialogHooks {
public:
    static std::string localize(const std::string& key);
    // Replaces the localisation lookup (tests); null restores the localisation manager.
    static void setLocalizer(std::function<std::string(const std::string&)> fn);
    static void playClick();
    static void resetPlayerMemory();
    // A new loading scene, or null when the game has not installed one.
    static engine::Scene* createLoginScene();
};
