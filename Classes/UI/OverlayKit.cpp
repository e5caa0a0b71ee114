#include "Classes/UI/OverlayKit.h"

#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/Utils/GameUtils.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "framework/Layer/Layer.h"
#include "framework/Localization/LocalizationManager.h"
#include "framework/Resource/ResourceManager.h"

namespace OverlayKit {

void loadUiSheets() {
    static const char* const sheets[] = {"Images/plist/UI/Common", "Images/plist/UI/Popup",
                                         "Images/plist/UI/PetAssociated", "Images/plist/UI/Other"};
    ResourceManager* resources = ResourceManager::getInstance();
    for (const char* sheet : sheets) {
        const std::string base(sheet);
        resources->loadPlistFromZCI(nullptr, base + ".plist", base + ".zci", true);
    }
}

std::string localized(const char* key) {
    const char* t = LocalizationManager::getInstance()->getLocalizedString(key);
    // A missing text and an empty one both fall back to the key, so a gap in the strings shows up
    // on screen.
    return t && *t ? t : key;
}

engine::Node* picture(const std::string& frame, engine::Size fallback) { return GameUtils::createPicture(frame, fallback); }

engine::Node* image(Layer* owner, const std::string& file) {
    engine::Node* node = ResourceManager::getInstance()->createSprite(owner, file);
    if (!node) node = engine::Node::create();
    node->setAnchorPoint(engine::Point(0.5f, 0.5f));
    return node;
}

engine::Node* stretched(const std::string& frame, engine::Size size) {
    return GameUtils::createPanel(frame, engine::Rect(), size);
}

engine::Node* label(const std::string& text, const char* font, float scale, engine::Color3B color) {
    engine::LabelBMFont* l = engine::LabelBMFont::create(text, font);
    engine::Node* node = l ? static_cast<engine::Node*>(l) : engine::Node::create();
    node->setAnchorPoint(engine::Point(0.5f, 0.5f));
    node->setScale(scale);
    node->setColor(color);
    return node;
}

void setLabelText(engine::Node* node, const std::string& text) {
    // The empty node that label() returns for a missing font fails this cast, and the call then
    // does nothing.
    if (auto* l = dynamic_cast<engine::LabelBMFont*>(node)) l->setString(text);
}

ScaleMenuItemSprite* button(Layer* owner, engine::Node* face, std::function<void()> onPress, int z) {
    ScaleMenuItemSprite* item = ScaleMenuItemSprite::create(face, nullptr, [onPress](engine::Ref*) {
        SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
        // An empty function is allowed: the button then just clicks.
        if (onPress) onPress();
    });
    if (!item) return nullptr;
    item->setAnchorPoint(engine::Point(0.5f, 0.5f));
    owner->addChild(item, z);
    owner->registerMenuItem(item);
    return item;
}

}  // namespace OverlayKit
