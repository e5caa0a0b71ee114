/*
 * Runs a small two-state machine over a list of retained menu items. A touch that begins on an
 * item selects it and starts tracking, moves shift the selection to whatever item lies under the
 * finger, and the end or cancel of the touch clears it. Only the end activates the item.
 * selectedItem and state change together, and the later handlers return at once when nothing is
 * selected.
 */
#include "framework/Touch/InLayerMenuTouchDispatcher.h"

#include "engine/events/Touch.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/Log.h"

using engine::MenuItem;

InLayerMenuTouchDispatcher::~InLayerMenuTouchDispatcher() {
    for (MenuItem* item : items) item->release();
    items.clear();
}

void InLayerMenuTouchDispatcher::addMenuItem(MenuItem* item) {
    if (!item) return;
    item->retain();
    items.push_back(item);
}

MenuItem* InLayerMenuTouchDispatcher::itemForTouch(engine::Touch* touch) {
    if (items.empty() || !touch) return nullptr;
    const engine::Point location = touch->getLocation();
    // The loop header does not advance i: after an erase the next item has moved into slot i, and
    // stepping on would skip it.
    for (size_t i = 0; i < items.size();) {
        MenuItem* item = items[i];
        if (!item->getParent()) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            item->release();
            continue;
        }
        if (item->isVisible() && item->isEnabled()) {
            // The touch is converted into the item's own space, so the hit rectangle can start at
            // 0,0 whatever the item's position.
            const engine::Point p = item->convertToNodeSpace(location);
            const engine::Size& size = item->getContentSize();
            if (engine::Rect(0, 0, size.width, size.height).containsPoint(p)) return item;
        }
        ++i;
    }
    return nullptr;
}

bool InLayerMenuTouchDispatcher::ccTouchBegan(engine::Touch* touch, engine::Event*) {
    // One touch at a time: a second finger is refused while the first is tracked, so it cannot
    // replace the selection.
    if (state == kStateTrackingTouch) return false;
    selectedItem.reset(itemForTouch(touch));
    if (!selectedItem || !selectedItem->isEnabled()) return false;
    state = kStateTrackingTouch;
    selectedItem->selected();
    return true;
}

void InLayerMenuTouchDispatcher::ccTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!selectedItem) return;
    ENGINE_ASSERT(state == kStateTrackingTouch, "[Menu ccTouchMoved] -- invalid state");
    MenuItem* current = itemForTouch(touch);
    if (current == selectedItem.get()) return;
    selectedItem->unselected();
    selectedItem.reset(current);
    // Sliding straight onto another item keeps tracking. Sliding off all items ends it, and since
    // later moves return at the first check, sliding back does not select again.
    if (current) current->selected();
    else state = kStateWaiting;
}

void InLayerMenuTouchDispatcher::ccTouchEnded(engine::Touch*, engine::Event*) {
    if (!selectedItem) return;
    ENGINE_ASSERT(state == kStateTrackingTouch, "[Menu ccTouchEnded] -- invalid state");
    // The handler may free the layer that owns this dispatcher: finish the bookkeeping first and hold the item
    // in a local reference while it runs.
    engine::RefPtr<MenuItem> item = selectedItem;
    selectedItem.reset();
    state = kStateWaiting;
    item->unselected();
    item->activate();
}

void InLayerMenuTouchDispatcher::ccTouchCancelled(engine::Touch*, engine::Event*) {
    if (!selectedItem) return;
    ENGINE_ASSERT(state == kStateTrackingTouch, "[Menu ccTouchCancelled] -- invalid state");
    // The local reference keeps the item alive past the reset, as the list may already have
    // dropped it.
    engine::RefPtr<MenuItem> item = selectedItem;
    selectedItem.reset();
    state = kStateWaiting;
    item->unselected();
}
