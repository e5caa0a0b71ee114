#pragma once

#include "engine/base/Ref.h"
#include "engine/events/TargetedTouchDelegate.h"

class Layer;

// Routes touches through the layer stack: a new touch is offered to the live layers from the top down until one
// claims it, and that touch's later events go to that layer only. Only one touch at a time reaches the layers.
class LayerTouchDispatcher : public engine::Ref, public engine::TargetedTouchDelegate {
public:
    static LayerTouchDispatcher* getInstance();

    // Registers with the engine's touch dispatcher (priority -1, swallowing what it claims).
    void registerTouch();
    void unregisterTouch();
    // Forgets the tracked layer when it is this one (it left the scene or died).
    void onLayerRemoved(Layer* layer);

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    Layer* getTargetLayer() const { return targetLayer; }
    int getTouchId() const { return touchId; }
    // Forgets any tracked touch (start of a test or a new session).
    void reset();

    static constexpr int kTouchPriority = -1;

private:
    LayerTouchDispatcher() = default;

    Layer* targetLayer = nullptr;
    int touchId = 0;
};
