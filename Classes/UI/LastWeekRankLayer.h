#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "framework/Layer/UILayer.h"

class Cmd;
class LastWeekRankListView;
class ScaleMenuItemSprite;
namespace engine {
class Ref;
}

// Last week's final order among friends, shown once when a week's ranking has been computed. Closing it shows
// the reward of the player's place (which then arrives as a gift); a player without a place just closes it.
class LastWeekRankLayer : public UILayer {
public:
    static constexpr int DIM_ALPHA = 220;
    static constexpr int LIST_Z_ORDER = 100;

    static LastWeekRankLayer* create();
    ~LastWeekRankLayer() override;
    bool init() override;
    void onEnter() override;
    // Swallowed: the pop-up closes only by its buttons.
    bool onKeyBackClicked() override { return true; }

    // The screen whose touches were switched off to show this; they come back when it closes.
    void setOpenerLayer(Layer* opener);

    void getLastWeekRankCmdCallback(Cmd* cmd);
    void closeCallback(engine::Ref* sender);
    void confirmDialogCloseCallback();

    int getOwnPlace() const { return ownPlace; }
    const std::string& getRewardType() const { return rewardType; }
    int getRewardAmount() const { return rewardAmount; }
    LastWeekRankListView* getListView() const { return listView; }
    ScaleMenuItemSprite* getOkButton() const { return okButton; }

protected:
    LastWeekRankLayer() = default;

private:
    void addChildItems();
    void restoreOpenerTouches();

    engine::RefPtr<Layer> opener;
    engine::Node* panel = nullptr;
    LastWeekRankListView* listView = nullptr;
    ScaleMenuItemSprite* okButton = nullptr;
    int ownPlace = 0;
    std::string rewardType;
    int rewardAmount = 0;
    bool requested = false;
    bool closing = false;
};
