/*
 * Filters the touches of a guide step: one that begins inside the hole is passed on to the target
 * layer, and a touch that ends inside it completes and removes the guide. touchBeganInHole carries
 * the result of the start through the moves to the end or cancel, which clear it.
 */
#include "Classes/UI/GameGuideBaseLayer.h"

#include "engine/events/Touch.h"
#include "engine/platform/Log.h"

GameGuideBaseLayer* GameGuideBaseLayer::create() {
    return create(nullptr);
}

GameGuideBaseLayer* GameGuideBaseLayer::create(GameLayer* game) {
    auto* layer = new GameGuideBaseLayer();
    if (layer->init(game)) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool GameGuideBaseLayer::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    engine::log("=====>touch game guide layer end<=====");
    touchBeganInHole = !completed && touch && isInHole(touch->getLocation());
    if (touchBeganInHole && targetLayer) targetLayer->ccTouchBegan(touch, event);
    return true;
}

void GameGuideBaseLayer::ccTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (touchBeganInHole && targetLayer && !completed) targetLayer->ccTouchMoved(touch, event);
}

void GameGuideBaseLayer::ccTouchEnded(engine::Touch* touch, engine::Event* event) {
    engine::log("=====>touch game guide layer end<=====");
    // Copied before the reset, since the cancel below still needs it.
    const bool began = touchBeganInHole;
    touchBeganInHole = false;
    if (completed || !touch) return;
    if (!isInHole(touch->getLocation())) {
        // The round saw the start of this touch; it must not stay held down.
        if (began && targetLayer) targetLayer->ccTouchCancelled(touch, event);
        return;
    }
    // The target's handler or removeThis may drop the last reference to this layer; self keeps it
    // alive until the method returns.
    engine::RefPtr<GameGuideBaseLayer> self(this);
    if (targetLayer) targetLayer->ccTouchEnded(touch, event);
    complete();
    removeThis();
}

void GameGuideBaseLayer::ccTouchCancelled(engine::Touch* touch, engine::Event* event) {
    if (touchBeganInHole && targetLayer && !completed) targetLayer->ccTouchCancelled(touch, event);
    touchBeganInHole = false;
}
