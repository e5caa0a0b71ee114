#pragma once

#include "framework/Layer/Layer.h"

// The full-screen pane shown while the server is busy: a dimmed picture with the jumping bear. It takes every
// touch and the back key, so nothing below it reacts until it goes.
class WaitingPane : public Layer {
public:
    static WaitingPane* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onKeyBackClicked() override { return true; }

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch*, engine::Event*) override {}
    void ccTouchEnded(engine::Touch*, engine::Event*) override {}
    void ccTouchCancelled(engine::Touch*, engine::Event*) override {}

    engine::Node* getBackground() const { return background; }

protected:
    WaitingPane() = default;

private:
    engine::Node* background = nullptr;
};
