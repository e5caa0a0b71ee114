#pragma once

#include <string>

#include "framework/Layer/UILayer.h"

namespace engine {
class LabelBMFont;
class Node;
class ParticleSystem;
class Scene;
}  // namespace engine
class Cmd;
class ScaleMenuItemSprite;

// The prize wheel after a gold-rush round: the first spin is free, every further one costs a diamond, the last
// result's multiplier counts; closing credits the round's coins times that multiplier and returns to the menus.
class ExtractRewardLayer : public UILayer {
public:
    // Where the wheel stops (degrees turned from its start) for each segment of the lottery tables.
    static const int m_stopAngles[6];
    // Seconds of the three phases of a spin (speed up, full speed, slow down).
    static constexpr float SPIN_UP_SECONDS = 1.7f;
    static constexpr float SPIN_FULL_SECONDS = 2.8f;
    static constexpr float SPIN_DOWN_SECONDS = 1.5f;

    // A scene holding the wheel for the round's coins.
    static engine::Scene* scene(int gold);
    static ExtractRewardLayer* create(int gold);
    virtual bool init(int gold);
    void onEnter() override;
    // The back key is not this layer's.
    bool onKeyBackClicked() override { return false; }

    // The pointer: spin (ignored while spinning; from the second spin on it costs a diamond).
    void spinBtnCallback(engine::Ref* sender);
    // The close button: asks to confirm (ignored while spinning).
    void closeBtnCallback(engine::Ref* sender);
    void lotteryBegin();
    void addReward(int index);
    // The confirmation of close: credits gold x multiplier once, uploads the profile, then the menus.
    void quitExtractReward();
    // Credits gold x multiplier to the profile, once however often it is called; the coins credited.
    int creditReward();
    void updateInfoCmdCallback(Cmd* cmd);

    int getGold() const { return gold; }
    int getMultiplier() const { return multiplier; }
    int getSpinCount() const { return spinCount; }
    bool getIsSpinning() const { return spinning; }
    int getStopAngle() const { return stopAngle; }
    // The segment the last spin drew (-1 before the first).
    int getLastSegment() const { return lastSegment; }
    bool getIsRewardCredited() const { return rewardCredited; }
    const std::string& getResultText() const { return resultText; }
    ScaleMenuItemSprite* getSpinButton() const { return pointer; }
    ScaleMenuItemSprite* getCloseButton() const { return closeButton; }
    engine::Node* getWheel() const { return wheel; }

protected:
    ExtractRewardLayer() = default;

private:
    void buildWheel(engine::Node* plate);
    void setResultText(const std::string& multiplierText, const std::string& totalText);
    void showDialog(const char* textKey, void (ExtractRewardLayer::*confirm)());
    void openDiamondShop();

    int gold = 0;
    int multiplier = 1;
    int spinCount = 0;
    bool spinning = false;
    int stopAngle = 0;
    int lastSegment = -1;
    bool rewardCredited = false;
    bool leaving = false;
    std::string resultText;
    engine::Node* wheel = nullptr;
    ScaleMenuItemSprite* pointer = nullptr;
    engine::Node* goMark = nullptr;
    engine::Node* numMark = nullptr;
    engine::Node* crystalMark = nullptr;
    engine::LabelBMFont* resultLabel = nullptr;
    ScaleMenuItemSprite* closeButton = nullptr;
    engine::ParticleSystem* particle = nullptr;
};
