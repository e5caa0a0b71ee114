#pragma once

#include <functional>

#include "engine/nodes/Node.h"

namespace engine {

// A tappable item in a Menu: enabled or not, selected while a finger is on it, activate() calls the handler with
// the item.
class MenuItem : public Node {
public:
    using Handler = std::function<void(Ref*)>;

    static MenuItem* create(Handler handler = nullptr);
    bool initWithCallback(Handler handler);

    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool e) { enabled = e; }
    bool isEnabled() const { return enabled; }
    virtual bool isSelected() const { return isItemSelected; }
    void setCallback(Handler h) { handler = std::move(h); }
    // The item's rect in its parent's space (the menu tests touches against it).
    Rect rect() const;

protected:
    MenuItem() = default;

private:
    Handler handler;
    bool enabled = true;
    bool isItemSelected = false;
};

}  // namespace engine
