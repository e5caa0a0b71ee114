#pragma once

#include "framework/Layer/UILayer.h"

namespace engine {
class NotificationObject;
}
class ScaleMenuItemSprite;

// The result screen, the first menu screen after a round: score, best, experience and coins with their bonuses;
// retry or close start the celebration chain (level-up, friend passed, new best) before the next menu screen.
class ShowScoreLayer : public UILayer {
public:
    // The menu screen opened after the chain: the pre-round screen (retry) or the friends ranking (close).
    static constexpr int NEXT_LAYER_GAME_PROPS = 1;
    static constexpr int NEXT_LAYER_FRIENDS_RANK = 0;

    // The last round's results (written by the round's end).
    static int gold;
    static int score;
    static int exps;
    static int level_bonus;
    static int score_bonus;
    static int random_item_extra;

    // Switches the menu root to a screen; set by the menu root (the chain ends there).
    using SwitchHandler = void (*)(int layer);
    static void setSwitchHandler(SwitchHandler handler) { s_switchHandler = handler; }

    static ShowScoreLayer* create();
    ~ShowScoreLayer() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    bool onKeyBackClicked() override;

    void retryCallback(engine::Ref* sender);
    void closeCallback(engine::Ref* sender);
    void gainExpMoneyAnimation();
    void notificationCallback(const engine::NotificationObject& obj);

    int getNextLayer() const { return nextLayer; }
    // The menu screen the chain switched to at its end (-1 before).
    int getSwitchedTo() const { return switchedTo; }
    // The values as the screen shows them (before the multipliers when those are active).
    int getShownExp() const { return shownExp; }
    int getShownGold() const { return shownGold; }
    ScaleMenuItemSprite* getRetryButton() const { return retryButton; }
    ScaleMenuItemSprite* getCloseButton() const { return closeButton; }

    // The value shown before a multiplier: the credited value divided by it, or the credited value itself when the
    // multiplier is not above 1.
    static int baseValue(int credited, int multiplier);

protected:
    ShowScoreLayer() = default;
    void addChildItems();

private:
    void startChain(int next);

    int nextLayer = NEXT_LAYER_FRIENDS_RANK;
    int switchedTo = -1;
    int shownExp = 0;
    int shownGold = 0;
    bool chainStarted = false;
    float panelHeight = 790;
    ScaleMenuItemSprite* retryButton = nullptr;
    ScaleMenuItemSprite* closeButton = nullptr;

    static SwitchHandler s_switchHandler;
};
