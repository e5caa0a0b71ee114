#pragma once

#include <vector>

#include "engine/nodes/Layer.h"

namespace engine {

class MenuItem;

// A container of menu items with its own touch handling: a touch that starts on an enabled item selects it, moving
// off unselects, lifting on it activates it. Registers with the touch dispatcher (priority kMenuHandlerPriority,
// swallowing) while running and enabled.
class Menu : public Layer {
public:
    static constexpr int kMenuHandlerPriority = -128;

    static Menu* create();
    template <class... Items>
    static Menu* create(MenuItem* first, Items... rest) {
        return createWithArray({first, static_cast<MenuItem*>(rest)...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool e) { enabled = e; }
    bool isEnabled() const { return enabled; }
    void setHandlerPriority(int p);
    void alignItemsVertically(float padding = 5.0f);
    void alignItemsHorizontally(float padding = 5.0f);

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;

    MenuItem* getSelectedItem() const { return selectedItem; }

protected:
    Menu() = default;
    MenuItem* itemForTouch(Touch* touch) const;

private:
    enum class State { Waiting, TrackingTouch };
    bool enabled = true;
    State state = State::Waiting;
    MenuItem* selectedItem = nullptr;
};

}  // namespace engine
