#pragma once

#include "framework/Layer/Layer.h"

class GameLayer;

// The overlay of a paused round: a dimmed window with a "PAUSED" title; a tap or the back key resumes the round.
class RoundPauseLayer : public Layer {
public:
    static RoundPauseLayer* create(GameLayer* game);

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    bool onKeyBackClicked() override;

protected:
    explicit RoundPauseLayer(GameLayer* game) : game(game) {}
    bool initOverlay();

private:
    void resume();

    GameLayer* game;
    bool resuming = false;
};
