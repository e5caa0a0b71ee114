#pragma once

#include "framework/Layer/UILayer.h"

namespace engine {
class Node;
}
class Cmd;
class ScaleMenuItemSprite;

// The daily login bonus: the seven-day streak with today's coins collected once through the server; on closing,
// the news of the current activities once per run. Modal and transient: it removes itself when closed.
class DailyBonusLayer : public UILayer {
public:
    static DailyBonusLayer* create();
    bool init() override;
    // The back key is swallowed while the pop-up is up.
    bool onKeyBackClicked() override { return true; }

    void refreshLayer();
    void rewardCallback(engine::Ref* sender);
    void getDailyLoginRewardCmdCallback(Cmd* cmd);
    void closeCallback(engine::Ref* sender);
    void removeLayerCallback();

    static constexpr int SLOTS = 7;
    engine::Node* getHighlight(int slot) const { return valid(slot) ? highlights[slot] : nullptr; }
    engine::Node* getCheckMark(int slot) const { return valid(slot) ? checkMarks[slot] : nullptr; }
    ScaleMenuItemSprite* getRewardButton() const { return rewardButton; }
    ScaleMenuItemSprite* getCloseButton() const { return closeButton; }
    // The streak day shown as today (the consecutive count when the pop-up was made).
    int getToday() const { return today; }

    static constexpr float CLOSE_DELAY = 0.5f;

protected:
    DailyBonusLayer() = default;
    void addChildItems();
    void layout() {}

private:
    static bool valid(int slot) { return slot >= 0 && slot < SLOTS; }
    void addSlot(int i);

    engine::Node* panel = nullptr;
    engine::Node* innerPanel = nullptr;
    engine::Node* frames[SLOTS] = {};
    engine::Node* highlights[SLOTS] = {};
    engine::Node* checkMarks[SLOTS] = {};
    ScaleMenuItemSprite* rewardButton = nullptr;
    ScaleMenuItemSprite* closeButton = nullptr;
    int today = 0;
    bool isClosing = false;
};
