/*
 * Turns one tracked touch into selecting and activating menu items, and lays items out in a
 * centred column or row. A touch is claimed only if it begins on a usable item; moves then shift
 * the selection, and the end or cancel returns the menu to Waiting. The state and selectedItem
 * fields carry the touch between these callbacks, so whatever interrupts tracking has to reset
 * both.
 */
#include "engine/menu/Menu.h"

#include <algorithm>

#include "engine/events/Touch.h"
#include "engine/events/TouchDispatcher.h"
#include "engine/menu/MenuItem.h"

namespace engine {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* m = new Menu();
    if (!m->initWithArray(items)) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    Layer::init();
    setTouchPriority(kMenuHandlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    enabled = true;
    // Items are laid out around the centre of the window by default, as the menu is full-window.
    const Size s = getContentSize();
    setPosition(Point(s.width / 2.0f, s.height / 2.0f));
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    // Rising z follows the array order, so later items are on top and are hit first; null entries
    // use up no z value.
    int z = 0;
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    state = State::Waiting;
    return true;
}

void Menu::setHandlerPriority(int p) { setTouchPriority(p); }

void Menu::registerWithTouchDispatcher() {
    TouchDispatcher::getInstance()->addTargetedDelegate(this, getTouchPriority(), true);
}

// The touch is converted into each item's own space, so the test rect starts at (0, 0) whatever
// the item's position or anchor.
MenuItem* Menu::itemForTouch(Touch* touch) const {
    const Point world = touch->getLocation();
    // Topmost first: later children are drawn above earlier ones.
    const auto& kids = getChildren();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const Point local = item->convertToNodeSpace(world);
        const Size& s = item->getContentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::ccTouchBegan(Touch* touch, Event*) {
    if (state != State::Waiting || !isVisible() || !enabled) return false;
    // The menu's own flag says nothing about its ancestors, so a hidden parent has to be looked
    // for up the chain.
    for (Node* p = getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    selectedItem = itemForTouch(touch);
    if (!selectedItem) return false;
    selectedItem->selected();
    state = State::TrackingTouch;
    return true;
}

void Menu::ccTouchMoved(Touch* touch, Event*) {
    if (state != State::TrackingTouch) return;
    MenuItem* current = itemForTouch(touch);
    if (current == selectedItem) return;
    if (selectedItem) selectedItem->unselected();
    // This may be null when the finger is off all items; tracking goes on, so sliding back onto an
    // item selects it again.
    selectedItem = current;
    if (selectedItem) selectedItem->selected();
}

void Menu::ccTouchEnded(Touch*, Event*) {
    if (state != State::TrackingTouch) return;
    // Both fields are reset before the handler runs, so a handler that changes or removes the menu
    // finds it idle.
    state = State::Waiting;
    MenuItem* item = selectedItem;
    selectedItem = nullptr;
    if (item) {
        RefPtr<MenuItem> keep(item);
        item->unselected();
        item->activate();
    }
}

void Menu::ccTouchCancelled(Touch*, Event*) {
    if (state != State::TrackingTouch) return;
    state = State::Waiting;
    if (selectedItem) selectedItem->unselected();
    selectedItem = nullptr;
}

// Leaving the scene in mid-touch drops the selection, so no item stays highlighted and the next
// touch can be accepted.
void Menu::onExit() {
    if (state == State::TrackingTouch) {
        if (selectedItem) selectedItem->unselected();
        selectedItem = nullptr;
        state = State::Waiting;
    }
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    // selectedItem is a plain pointer, so it is forgotten before the child can be freed; the rest
    // of that touch is then ignored.
    if (child == selectedItem) {
        selectedItem = nullptr;
        state = State::Waiting;
    }
    Layer::removeChild(child, cleanup);
}

void Menu::alignItemsVertically(float padding) {
    // Starting at minus one padding leaves gaps only between items. Heights 20 and 30 with padding
    // 5 total 55, so y starts at 27.5 and the centres land at 17.5 and -12.5.
    float height = -padding;
    for (Node* c : getChildren()) height += c->getContentSize().height * c->getScaleY() + padding;
    float y = height / 2.0f;
    for (Node* c : getChildren()) {
        const float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(Point(0, y - h / 2.0f));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    float width = -padding;
    for (Node* c : getChildren()) width += c->getContentSize().width * c->getScaleX() + padding;
    // Runs left to right from the negative half: widths 40 and 60 with padding 10 total 110,
    // giving centres at -35 and 25.
    float x = -width / 2.0f;
    for (Node* c : getChildren()) {
        const float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(Point(x + w / 2.0f, 0));
        x += w + padding;
    }
}

}  // namespace engine
