/*
 * Loads sprites from files or frame names and hands them to the sprite item's initialiser. Only
 * the normal sprite is required; a null selected or disabled sprite is passed on and the base
 * class shows the normal one instead.
 */
#include "engine/menu/MenuItemImage.h"

#include "engine/nodes/Sprite.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Handler handler) {
    return create(normal, selected, "", std::move(handler));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Handler handler) {
    Sprite* n = Sprite::create(normal);
    // Checked before the item is allocated, so this failure leaves nothing to delete.
    if (!n) return nullptr;
    // An empty name means no such image, so no load is attempted.
    Sprite* s = selected.empty() ? nullptr : Sprite::create(selected);
    Sprite* d = disabled.empty() ? nullptr : Sprite::create(disabled);
    auto* m = new MenuItemImage();
    if (!m->initWithNormalSprite(n, s, d, std::move(handler))) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

MenuItemImage* MenuItemImage::createWithFrameNames(const std::string& normal, const std::string& selected,
                                                   Handler handler) {
    Sprite* n = Sprite::createWithSpriteFrameName(normal);
    if (!n) return nullptr;
    // Frame-name items take no disabled image and look normal when disabled.
    Sprite* s = selected.empty() ? nullptr : Sprite::createWithSpriteFrameName(selected);
    auto* m = new MenuItemImage();
    if (!m->initWithNormalSprite(n, s, nullptr, std::move(handler))) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

}  // namespace engine
