/*
 * Forwards picture building to GameUtils and text lookup to LocalizationManager, keeping no state
 * of its own.
 */
#include "Classes/UI/UIPictures.h"

#include "Classes/Utils/GameUtils.h"
#include "engine/base/Geometry.h"
#include "framework/Localization/LocalizationManager.h"

engine::Node* UIPictures::frame(const std::string& name, float width, float height) {
    return GameUtils::createPicture(name, engine::Size(width, height));
}

engine::Node* UIPictures::stretched(const std::string& name, float width, float height) {
    return GameUtils::createPanel(name, engine::Rect(), engine::Size(width, height));
}
std::string UIPictures::localized(const char* key) {
    const char* text = LocalizationManager::getInstance()->getLocalizedString(key);
    // A std::string must not be built from a null pointer, hence the fallback; key itself must not
    // be null.
    return text ? text : key;
}
