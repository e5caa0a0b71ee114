#pragma once

#include "engine/base/Ref.h"
#include "engine/events/KeypadDelegate.h"

// Offers the back key to the live layers from the top of the stack down until one handles it; the menu key is
// ignored.
class LayerKeyDispatcher : public engine::Ref, public engine::KeypadDelegate {
public:
    static LayerKeyDispatcher* getInstance();

    // Adds itself to the engine's keypad dispatcher.
    void registerUIKeyDispatcher();
    void unregisterUIKeyDispatcher();

    void keyBackClicked() override;
    void keyMenuClicked() override {}

private:
    LayerKeyDispatcher() = default;
};
