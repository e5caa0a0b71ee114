/*
 * Follows one touch from its beginning to its end or cancellation. ccTouchBegan chooses the layer,
 * and targetLayer and touchId let the later handlers recognise that touch and pass it on.
 * targetLayer is a plain pointer, so a layer that goes away must be reported through
 * onLayerRemoved, and the handlers hold a reference while a layer's own code runs.
 */
#include "framework/Layer/LayerTouchDispatcher.h"

#include <cstdio>

#include "engine/events/Touch.h"
#include "engine/events/TouchDispatcher.h"
#include "framework/Layer/Layer.h"
#include "framework/Layer/UILayerManager.h"

LayerTouchDispatcher* LayerTouchDispatcher::getInstance() {
    // Lives for the process; never released.
    static LayerTouchDispatcher* instance = new LayerTouchDispatcher();
    return instance;
}

void LayerTouchDispatcher::registerTouch() {
    std::printf("m_uReference: %d\n", static_cast<int>(getReferenceCount()));
    std::fflush(stdout);
    engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
    // The check keeps a repeated call from registering this object twice.
    if (!touches->hasDelegate(this)) touches->addTargetedDelegate(this, kTouchPriority, true);
}

void LayerTouchDispatcher::unregisterTouch() { engine::TouchDispatcher::getInstance()->removeDelegate(this); }

void LayerTouchDispatcher::onLayerRemoved(Layer* layer) {
    // touchId may stay as it is: the handlers test targetLayer first, so the rest of this touch is
    // dropped and the next touch overwrites the id.
    if (layer && layer == targetLayer) targetLayer = nullptr;
}

void LayerTouchDispatcher::reset() {
    targetLayer = nullptr;
    touchId = 0;
}

bool LayerTouchDispatcher::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    // A second finger while one is tracked: claimed so nothing below sees it, and its later events are dropped
    // because its id differs.
    if (targetLayer) return true;
    touchId = touch->getId();
    UILayerManager* stack = UILayerManager::getInstance();
    for (int i = 0; static_cast<size_t>(i) < stack->size(); ++i) {
        Layer* layer = stack->getLayer(i);
        // A disabled layer ends the search instead of being skipped. With A declining, B disabled
        // and C below them, C is never asked and the touch stays unclaimed.
        if (!layer || !layer->isTouchEnabled()) return false;
        engine::RefPtr<Layer> keep(layer);
        if (layer->ccTouchBegan(touch, event)) {
            targetLayer = layer;
            return true;
        }
    }
    return false;
}

void LayerTouchDispatcher::ccTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (!targetLayer || touch->getId() != touchId) return;
    engine::RefPtr<Layer> keep(targetLayer);
    targetLayer->ccTouchMoved(touch, event);
}

void LayerTouchDispatcher::ccTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (!targetLayer || touch->getId() != touchId) return;
    // The layer's handler may remove it from the scene; keep it alive until the call has returned.
    engine::RefPtr<Layer> keep(targetLayer);
    targetLayer->ccTouchEnded(touch, event);
    // Cleared only after the handler, so getTargetLayer() still names the layer during the call
    // unless the layer was removed in it. The reference is dropped later still, at the end of the
    // function.
    targetLayer = nullptr;
    touchId = 0;
}

void LayerTouchDispatcher::ccTouchCancelled(engine::Touch* touch, engine::Event* event) {
    if (!targetLayer || touch->getId() != touchId) return;
    engine::RefPtr<Layer> keep(targetLayer);
    targetLayer->ccTouchCancelled(touch, event);
    targetLayer = nullptr;
    touchId = 0;
}
