#pragma once

#include <string>

#include "engine/events/NotificationObject.h"
#include "framework/Layer/Layer.h"

namespace engine {
class LabelBMFont;
class Node;
class Sprite;
}  // namespace engine
class ScaleMenuItemSprite;

// The menu's top bar: level and experience, money and crystal (the diamond shop), the hearts with their recovery
// timer (the hearts shop), the settings button and the gift/message count (the gifts screen). It follows the
// notifications of the channel "uimainlayertop". Hearts recover one every 900 s up to 5 on the server-adjusted
// clock.
class UIMainLayerTop : public Layer {
public:
    static UIMainLayerTop* create();
    ~UIMainLayerTop() override;
    bool init() override;

    // Shows n hearts (above five: five hearts and "+n-5" in the timer label).
    void updatePower(int n);
    // A heart flies away from the last full slot.
    void startAnimation();
    void notificationCallback(const std::string& name);
    // Hearts recovery, once per frame.
    void update(float dt) override;

    void addCrystalCallback(engine::Ref* sender);
    void addRedHeartCallback(engine::Ref* sender);
    void settingCallback(engine::Ref* sender);
    void getGiftsCallback(engine::Ref* sender);

    int getHeartCount() const { return heartCount; }
    bool getHeartsDirty() const { return heartsDirty; }
    engine::Sprite* getFullHeart(int i) const { return (i >= 0 && i < HEARTS) ? fullHearts[i] : nullptr; }
    engine::LabelBMFont* getLevelLabel() const { return levelLabel; }
    engine::LabelBMFont* getProgressLabel() const { return progressLabel; }
    engine::LabelBMFont* getMoneyLabel() const { return moneyLabel; }
    engine::LabelBMFont* getCrystalLabel() const { return crystalLabel; }
    engine::LabelBMFont* getTimerLabel() const { return timerLabel; }
    engine::LabelBMFont* getGiftLabel() const { return giftLabel; }
    engine::Node* getGiftBadge() const { return giftBadge; }
    ScaleMenuItemSprite* getCrystalButton() const { return crystalButton; }
    ScaleMenuItemSprite* getHeartsButton() const { return heartsButton; }
    ScaleMenuItemSprite* getSettingButton() const { return settingButton; }
    ScaleMenuItemSprite* getGiftsButton() const { return giftsButton; }

    static constexpr int HEARTS = 5;
    static constexpr float BAR_HEIGHT = 127;
    static constexpr float BAR_TOP_GAP = 70;

private:
    UIMainLayerTop() = default;
    void addChildItems();
    void addWealthRow();
    void addHearts();
    void addButtons();
    // Money, crystal, level and progress from the profile (or the pre-round snapshot).
    void refreshLabels();
    void refreshGiftNum();
    void showProfileHearts();
    ScaleMenuItemSprite* addAreaButton(engine::Node* over, void (UIMainLayerTop::*handler)(engine::Ref*),
                                       engine::Node* picture);

    int heartCount = 0;
    bool heartsDirty = false;
    engine::Node* bar = nullptr;
    engine::Node* settingFrame = nullptr;
    engine::Node* heartsFrame = nullptr;
    engine::Node* giftFrame = nullptr;
    engine::Node* expLine = nullptr;
    engine::Node* progressLine = nullptr;
    engine::Node* giftBadge = nullptr;
    engine::Sprite* fullHearts[HEARTS] = {};
    engine::LabelBMFont* levelLabel = nullptr;
    engine::LabelBMFont* progressLabel = nullptr;
    engine::LabelBMFont* moneyLabel = nullptr;
    engine::LabelBMFont* crystalLabel = nullptr;
    engine::LabelBMFont* timerLabel = nullptr;
    engine::LabelBMFont* giftLabel = nullptr;
    ScaleMenuItemSprite* crystalButton = nullptr;
    ScaleMenuItemSprite* heartsButton = nullptr;
    ScaleMenuItemSprite* settingButton = nullptr;
    ScaleMenuItemSprite* giftsButton = nullptr;
};
