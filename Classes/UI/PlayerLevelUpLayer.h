#pragma once

#include "framework/Layer/UILayer.h"

class Cmd;
class ScaleMenuItemSprite;

// The player's level-up celebration: the new level, its score bonus and a reward of 2000 coins credited once the
// server accepts it; closing it continues the celebration chain.
class PlayerLevelUpLayer : public UILayer {
public:
    static constexpr int LEVEL_UP_REWARD_COINS = 2000;

    static PlayerLevelUpLayer* create();
    bool init() override;
    void onEnter() override;
    bool onKeyBackClicked() override;

    void closeCallback(engine::Ref* sender);
    void getBuyCrystalOrMoneyCmdCallback(Cmd* cmd);
    void getBuyCrystalOrMoneyCmdDone();
    void removeLayerCallback();
    void closeLayerAndShowOtherLayer();

    bool getIsRewarded() const { return rewarded; }
    bool getIsPending() const { return pending; }
    ScaleMenuItemSprite* getCloseButton() const { return closeButton; }

protected:
    PlayerLevelUpLayer() = default;
    void addChildItems();

private:
    bool rewarded = false;
    // The reward command is with the server: further closes wait for its answer.
    bool pending = false;
    bool closing = false;
    ScaleMenuItemSprite* closeButton = nullptr;
};
