/*
 * Forwards the dialogs' requests to the player, sound and localisation classes, with one
 * replaceable function for text lookup.
 */
#include "Classes/Utils/Dialogs/NetDialogHooks.h"

#include "Classes/Player/Player.h"
#include "Classes/Sound/SoundPlayer.h"
#include "framework/Localization/LocalizationManager.h"

namespace {
// A function-local static is built on first use, so a setter running during static initialisation
// still finds it ready.
std::function<std::string(const std::string&)>& localizer() {
    static std::function<std::string(const std::string&)> fn;
    return fn;
}
}  // namespace

void NetDialogHooks::setLocalizer(std::function<std::string(const std::string&)> fn) { localizer() = std::move(fn); }

std::string NetDialogHooks::localize(const std::string& key) {
    if (localizer()) return localizer()(key);
    const char* text = LocalizationManager::getInstance()->getLocalizedString(key);
    // A missing text shows its key.
    return text ? std::string(text) : key;
}

void NetDialogHooks::playClick() { SoundPlayer::play(0, 1, 0); }

void NetDialogHooks::resetPlayerMemory() { Player::getInstance()->resetMemory(); }

engine::Scene* NetDialogHooks::createLoginScene() { return nullptr; }
