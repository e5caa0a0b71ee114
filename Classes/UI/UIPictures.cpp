#include "Classes/UI/UIPictures.h"

#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "framework/Localization/LocalizationManager.h"

namespace {

engine::Node* placeholder(float width, float height) {
    engine::Node* n = engine::Node::create();
    n->setContentSize(engine::Size(width, height));
    return n;
}

}  // namespace

engine::Node* UIPictures::frame(const std::string& name, float width, float height) {
    engine::Node* n = engine::Sprite::createWithSpriteFrameName(name);
    if (!n) n = placeholder(width, height);
    n->setAnchorPoint(engine::Point(0.5f, 0.5f));
    return n;
}

engine::Node* UIPictures::stretched(const std::string& name, float width, float height) {
    engine::Node* n = engine::Scale9Sprite::createWithSpriteFrameName(name);
    if (!n) n = placeholder(width, height);
    n->setAnchorPoint(engine::Point(0.5f, 0.5f));
    n->setContentSize(engine::Size(width, height));
    return n;
}

std::string UIPictures::localized(const char* key) {
    const char* text = LocalizationManager::getInstance()->getLocalizedString(key);
    return text ? text : key;
}
