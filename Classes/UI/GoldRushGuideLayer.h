#pragma once

#include <functional>

#include "Classes/Utils/GameConstants.h"
#include "framework/Layer/UILayer.h"

class ScaleMenuItemSprite;

// The invitation to the gold rush ("COIN STAGE") that the pre-round screen shows once 20 rounds are counted:
// start enters the 30-second coin round, back leaves it for later (the counter stays at 20).
class GoldRushGuideLayer : public UILayer {
public:
    static constexpr float START_DELAY_SECONDS = 2.0f;
    static constexpr const char* HINT_TEXT = "Get loads of Coins in the Coin Stage! ";

    // `propsLayer` is the pre-round screen that opened the invitation (may be null).
    static GoldRushGuideLayer* create(Layer* propsLayer);
    virtual bool init(Layer* propsLayer);
    bool onKeyBackClicked() override { return true; }

    // The pre-round screen's back action, run when the player leaves the invitation.
    void setBackAction(std::function<void()> action) { backAction = std::move(action); }
    void startBtnCallback(engine::Ref* sender);
    void backBtnCallback(engine::Ref* sender);

    Layer* getPropsLayer() const { return propsLayer; }
    int getProgress(int i) const { return i == 0 ? attempts : limit; }
    ScaleMenuItemSprite* getStartButton() const { return startButton; }
    ScaleMenuItemSprite* getBackButton() const { return backButton; }
    bool getIsStarting() const { return starting; }

protected:
    GoldRushGuideLayer() = default;

private:
    Layer* propsLayer = nullptr;
    int attempts = GameConstants::GOLD_RUSH_LIMIT;
    int limit = GameConstants::GOLD_RUSH_LIMIT;
    bool starting = false;
    bool leaving = false;
    std::function<void()> backAction;
    ScaleMenuItemSprite* startButton = nullptr;
    ScaleMenuItemSprite* backButton = nullptr;
};
