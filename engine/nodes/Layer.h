#pragma once

#include "engine/events/KeypadDelegate.h"
#include "engine/events/TargetedTouchDelegate.h"
#include "engine/nodes/Node.h"

namespace engine {

// A full-window node that can take touches (as a targeted delegate, while running) and the back/menu keys.
class Layer : public Node, public TargetedTouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    bool init() override;
    ~Layer() override;

    // Registers with the touch dispatcher while running (priority and swallowing as set below).
    virtual void setTouchEnabled(bool enabled);
    virtual bool isTouchEnabled() const { return touchEnabled; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority; }
    void setSwallowsTouches(bool s) { swallowsTouches = s; }
    bool isSwallowsTouches() const { return swallowsTouches; }
    virtual void registerWithTouchDispatcher();
    virtual void setKeypadEnabled(bool enabled);
    virtual bool isKeypadEnabled() const { return keypadEnabled; }

    bool ccTouchBegan(Touch* touch, Event* event) override;

    void onEnter() override;
    void onExit() override;

protected:
    Layer() = default;

private:
    bool touchEnabled = false;
    bool keypadEnabled = false;
    bool swallowsTouches = true;
    int touchPriority = 0;
};

}  // namespace engine
