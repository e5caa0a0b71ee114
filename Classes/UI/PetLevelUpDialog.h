#pragma once

#include "Classes/UI/PendingCommand.h"
#include "Classes/UI/UIBackgroundLayer.h"
#include "framework/Layer/UILayer.h"

class Cmd;
class ScaleMenuItemSprite;
namespace engine {
class LabelBMFont;
}

// The pet level-up dialog (menu screen 32): one level more for the pet, paid in diamonds or in coins
// (500 coins a diamond). The new level is stored through the server before anything changes on the device.
class PetLevelUpDialog : public UILayer, public MenuPetScreen {
public:
    static constexpr int COINS_PER_DIAMOND = 500;

    static PetLevelUpDialog* create();
    bool init() override;
    void onEnter() override;
    void update(float dt) override;
    bool onKeyBackClicked() override;

    // The diamond price of the next level of the pet at its current level; -1 outside the price table (not owned
    // or already at the top level).
    static int getCrystalPrice(int petId);
    static int getCoinPrice(int petId);

    void setLevelUpDialog(int petId, Layer* openingLayer);
    void setPetArguments(int petId, Layer* from) override { setLevelUpDialog(petId, from); }
    void coinBtnCallback(engine::Ref* sender);
    void crystalBtnCallback(engine::Ref* sender);
    void sendUpdatePetInfoCmd(int money, int crystal, int petId, int level);
    void getUpdatePetInfoCmdCallback(Cmd* cmd);
    void moneyLevelUp();
    void crystalLevelUp();
    void showPetLevelUp();
    void storeCallback();
    void closeBtnCallback(engine::Ref* sender);

    int getPetId() const { return petId; }
    bool getIsBusy() const { return busy; }
    ScaleMenuItemSprite* getCoinButton() const { return coinButton; }
    ScaleMenuItemSprite* getCrystalButton() const { return crystalButton; }
    ScaleMenuItemSprite* getCloseButton() const { return closeButton; }
    engine::Node* getContent() const { return content; }

protected:
    PetLevelUpDialog() = default;

private:
    void levelUp(bool withCoins);

    int petId = 0;
    engine::RefPtr<Layer> openingLayer;
    bool paidWithCoins = false;
    bool busy = false;
    int availableMoney = 0;
    int availableCrystal = 0;
    int level = 0;  // the level the command is raising from
    engine::Node* panel = nullptr;
    engine::Node* content = nullptr;
    ScaleMenuItemSprite* coinButton = nullptr;
    ScaleMenuItemSprite* crystalButton = nullptr;
    ScaleMenuItemSprite* closeButton = nullptr;
    PendingCommand upgrade;
};
