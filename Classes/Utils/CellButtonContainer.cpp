#include "Classes/Utils/CellButtonContainer.h"

#include "engine/events/Touch.h"

CellButtonContainer* CellButtonContainer::create() {
    auto* c = new CellButtonContainer();
    if (!c->init()) {
        delete c;
        return nullptr;
    }
    c->autorelease();
    return c;
}

bool CellButtonContainer::init() {
    initWithCallback(nullptr);
    return true;
}

engine::MenuItem* CellButtonContainer::buttonForTouch(engine::Touch* touch) const {
    if (!touch) return nullptr;
    const engine::Point p = convertToNodeSpace(touch->getLocation());
    const auto& children = getChildren();
    // The last added is drawn on top, so it is tried first. Pictures and labels of the row are skipped: a
    // background sprite added after a button must not hide it.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<engine::MenuItem*>(*it);
        if (item && item->isVisible() && item->getBoundingBox().containsPoint(p)) return item;
    }
    return nullptr;
}

bool CellButtonContainer::tableCellTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    engine::MenuItem* button = buttonForTouch(touch);
    if (!button || !button->isEnabled()) return false;
    button->selected();
    setSelectedButton(button);
    return true;
}

bool CellButtonContainer::tableCellTouchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    setSelectedButton(nullptr);
    engine::MenuItem* button = buttonForTouch(touch);
    if (!button || !button->isEnabled()) return false;
    button->activate();
    return true;
}

void CellButtonContainer::tableCellTouchCancelled(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    if (selectedButton) selectedButton->unselected();
    setSelectedButton(nullptr);
}

CellButtonContainer::~CellButtonContainer() { setSelectedButton(nullptr); }

void CellButtonContainer::setSelectedButton(engine::MenuItem* button) {
    // Retained: the row may drop its buttons while one is pressed.
    if (button) button->retain();
    if (selectedButton) selectedButton->release();
    selectedButton = button;
}

void CellButtonContainer::setOpacity(uint8_t o) {
    opacity = o;
    engine::MenuItemSprite::setOpacity(o);
    for (engine::Node* child : getChildren()) child->setOpacity(o);
}
