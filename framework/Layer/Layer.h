#pragma once

#include "engine/nodes/LayerColor.h"
#include "framework/Touch/InLayerMenuTouchDispatcher.h"

namespace engine {
class MenuItem;
}

// Base of every screen, dialog and the round layer. Input does not come from the engine's per-layer registration
// but from the layer stack: LayerTouchDispatcher offers touches and LayerKeyDispatcher the back key to the live
// layers from the newest down. A layer is modal within its box unless it is touch-penetrating; a touch-disabled
// layer blocks touches for itself and every layer below it.
class Layer : public engine::LayerColor {
public:
    static Layer* create();
    ~Layer() override;

    // A transparent full-window layer.
    bool init() override;
    void onEnter() override;
    void onExit() override;

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    bool isTouchEnabled() const override { return touchEnabled; }
    // Only the flag: nothing is registered with the engine.
    void setTouchEnabled(bool enabled) override { touchEnabled = enabled; }
    // Keys come from the key dispatcher; nothing to do.
    void setKeypadEnabled(bool) override {}
    // The colour layer over the whole window, positioned by its anchor point.
    bool initWithColor(const engine::Color4B& color) override;

    // Back key: false means not handled (the next layer down is asked). Screens override it.
    virtual bool onKeyBackClicked() { return false; }

    void setTouchPenetrate(bool penetrate) { touchPenetrate = penetrate; }
    bool isTouchPenetrate() const { return touchPenetrate; }
    void registerMenuItem(engine::MenuItem* item) { menuDispatcher.addMenuItem(item); }
    InLayerMenuTouchDispatcher& getMenuDispatcher() { return menuDispatcher; }

protected:
    Layer();

private:
    bool touchInBox(engine::Touch* touch) const;

    InLayerMenuTouchDispatcher menuDispatcher;
    bool touchPenetrate = false;
    bool touchEnabled = true;
};
