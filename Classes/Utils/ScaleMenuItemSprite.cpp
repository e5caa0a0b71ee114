/*
 * Gives a sprite button its press feedback through the node's scale: the press hook sets 0.8 and
 * the release hook sets 1.0, each after the base class has run its own hook.
 */
#include "Classes/Utils/ScaleMenuItemSprite.h"

ScaleMenuItemSprite* ScaleMenuItemSprite::create(engine::Node* normal, engine::Node* selected, Handler handler) {
    return create(normal, selected, nullptr, std::move(handler));
}

ScaleMenuItemSprite* ScaleMenuItemSprite::create(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                                                 Handler handler) {
    auto* item = new ScaleMenuItemSprite();
    if (!item->initWithNormalSprite(normal, selected, disabled, std::move(handler))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

void ScaleMenuItemSprite::selected() {
    engine::MenuItem::selected();
    setScale(0.8f);
}

void ScaleMenuItemSprite::unselected() {
    engine::MenuItem::unselected();
    // This is an absolute value, so a different scale set by the owner is replaced after the first
    // press.
    setScale(1.0f);
}
