#pragma once

#include "Classes/UI/GuideBaseLayer.h"

// The guide inside a round: it takes every touch, hands the part of a touch inside the hole to the target (the
// round controller), and completes when a touch ends inside the hole. Touches outside the hole do nothing.
class GameGuideBaseLayer : public GuideBaseLayer {
public:
    static GameGuideBaseLayer* create();
    static GameGuideBaseLayer* create(GameLayer* round);

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

protected:
    GameGuideBaseLayer() = default;

private:
    bool touchBeganInHole = false;
};
