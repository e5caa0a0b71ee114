#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/menu/MenuItem.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

// Tracks the menu items of one layer so buttons work without an engine menu node: finds the item under a touch,
// selects it while the finger stays on it and activates it when the finger is lifted on it.
class InLayerMenuTouchDispatcher {
public:
    InLayerMenuTouchDispatcher() = default;
    InLayerMenuTouchDispatcher(const InLayerMenuTouchDispatcher&) = delete;
    InLayerMenuTouchDispatcher& operator=(const InLayerMenuTouchDispatcher&) = delete;
    virtual ~InLayerMenuTouchDispatcher();

    // Retains and appends the item; null is ignored.
    void addMenuItem(engine::MenuItem* item);
    // The first visible, enabled item under the touch in registration order; drops items that lost their parent.
    engine::MenuItem* itemForTouch(engine::Touch* touch);

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event);
    void ccTouchMoved(engine::Touch* touch, engine::Event* event);
    void ccTouchEnded(engine::Touch* touch, engine::Event* event);
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event);

    const std::vector<engine::MenuItem*>& getItems() const { return items; }
    engine::MenuItem* getSelectedItem() const { return selectedItem.get(); }
    int getState() const { return state; }

    static constexpr int kStateWaiting = 0;
    static constexpr int kStateTrackingTouch = 1;

private:
    std::vector<engine::MenuItem*> items;  // retained
    // Retained so that an item dropped from the list while tracked can still be told it is unselected.
    engine::RefPtr<engine::MenuItem> selectedItem;
    int state = kStateWaiting;
};
