#pragma once

namespace engine {

// Receives the back and menu keys from the KeypadDispatcher; unregisters itself when destroyed.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate();
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

}  // namespace engine
