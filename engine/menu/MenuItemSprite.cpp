/*
 * Shows a menu item through up to three child nodes, switching their visibility as the item is
 * selected, released, enabled or disabled. The setters swap a child in and then recompute
 * visibility, and the state changes end in the same recomputation, except selection, which sets
 * the flags itself.
 */
#include "engine/menu/MenuItemSprite.h"

namespace engine {

namespace {
constexpr int kNormalTag = 0x1;
constexpr int kSelectedTag = 0x2;
constexpr int kDisabledTag = 0x3;
}  // namespace

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Handler handler) {
    return create(normal, selected, nullptr, std::move(handler));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Handler handler) {
    auto* m = new MenuItemSprite();
    if (!m->initWithNormalSprite(normal, selected, disabled, std::move(handler))) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Handler handler) {
    // The normal node is the fallback for the other two and gives the item its size, so nothing
    // works without it.
    if (!normal) return false;
    initWithCallback(std::move(handler));
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// Takes the slot by reference so one routine serves all three images. Passing the node already in
// the slot returns early; otherwise it would be added twice and then removed. A null node just
// empties the slot.
void MenuItemSprite::replaceImage(Node*& slot, Node* n, int tag) {
    if (n == slot) return;
    if (n) {
        addChild(n, 0, tag);
        n->setAnchorPoint(Point(0, 0));
    }
    if (slot) removeChild(slot, true);
    slot = n;
}

void MenuItemSprite::setNormalImage(Node* n) {
    replaceImage(normalImage, n, kNormalTag);
    // Only the normal image sets the size, so the touch area stays the same when another image is
    // shown.
    if (n) setContentSize(n->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* n) {
    replaceImage(selectedImage, n, kSelectedTag);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* n) {
    replaceImage(disabledImage, n, kDisabledTag);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    if (!normalImage) return;
    if (disabledImage) disabledImage->setVisible(false);
    if (selectedImage) {
        normalImage->setVisible(false);
        selectedImage->setVisible(true);
    } else {
        // With no selected image the item looks the same while pressed.
        normalImage->setVisible(true);
    }
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool e) {
    if (e == isEnabled()) return;
    // The flag has to change first, because the visibility update reads it.
    MenuItem::setEnabled(e);
    updateImagesVisibility();
}

// Works out the unpressed look from the enabled flag and the images present. The selected image
// ends up hidden either way, which is how unselected() undoes selected().
void MenuItemSprite::updateImagesVisibility() {
    if (!normalImage) return;
    if (isEnabled()) {
        normalImage->setVisible(true);
        if (selectedImage) selectedImage->setVisible(false);
        if (disabledImage) disabledImage->setVisible(false);
        return;
    }
    if (disabledImage) {
        normalImage->setVisible(false);
        disabledImage->setVisible(true);
    } else {
        normalImage->setVisible(true);
    }
    if (selectedImage) selectedImage->setVisible(false);
}

}  // namespace engine
