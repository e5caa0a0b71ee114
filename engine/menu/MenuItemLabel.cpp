/*
 * Wraps a label node as a menu item with a zoom while selected and a colour change while disabled.
 * Both zoom directions share one action tag, so starting one replaces the other, and originalScale
 * remembers the size to return to.
 */
#include "engine/menu/MenuItemLabel.h"

#include "engine/actions/ScaleTo.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Node* label, Handler handler) {
    auto* m = new MenuItemLabel();
    if (!m->initWithLabel(label, std::move(handler))) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

bool MenuItemLabel::initWithLabel(Node* l, Handler handler) {
    if (!l) return false;
    initWithCallback(std::move(handler));
    originalScale = 1.0f;
    colorBackup = Color3B::WHITE;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setLabel(l);
    return true;
}

void MenuItemLabel::setLabel(Node* l) {
    if (l == label) return;
    // The item takes the new label's size; a null label leaves the old size in place.
    if (l) {
        addChild(l);
        l->setAnchorPoint(Point(0, 0));
        setContentSize(l->getContentSize());
    }
    if (label) removeChild(label, true);
    label = l;
}

void MenuItemLabel::activate() {
    if (!isEnabled()) return;
    stopAllActions();
    // Snaps back to the resting scale at once, so the handler does not see the item half zoomed.
    setScale(originalScale);
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!isEnabled()) return;
    MenuItem::selected();
    // A running zoom means the current scale is in between, so the stored one is kept. With a
    // resting scale of 2, a second press at 2.2 still aims for 2.4.
    if (Action* zoom = getActionByTag(kZoomActionTag))
        stopAction(zoom);
    else
        originalScale = getScale();
    Action* zoomIn = ScaleTo::create(0.1f, originalScale * 1.2f);
    zoomIn->setTag(kZoomActionTag);
    runAction(zoomIn);
}

void MenuItemLabel::unselected() {
    if (!isEnabled()) return;
    MenuItem::unselected();
    stopActionByTag(kZoomActionTag);
    Action* zoomOut = ScaleTo::create(0.1f, originalScale);
    zoomOut->setTag(kZoomActionTag);
    runAction(zoomOut);
}

void MenuItemLabel::setEnabled(bool e) {
    // Without this return, disabling twice would save the disabled colour as the backup.
    if (e == isEnabled()) return;
    if (!e) {
        colorBackup = getColor();
        setColor(disabledColor);
    } else {
        setColor(colorBackup);
    }
    MenuItem::setEnabled(e);
}

}  // namespace engine
