/*
 * Declares the summon screen's layer together with the state of one purchase. A purchase starts in
 * coinCallback or crystalCallback, waits for the server in summonCmd, and continues in
 * getUpdatePetInfoCmdCallback, runShowPetAction and showPet. The button and result pointers refer
 * to child nodes owned by the scene tree.
 */
#pragma once

#include "Classes/UI/PendingCommand.h"
#include "framework/Layer/UILayer.h"

class Cmd;
class Random;
class ScaleMenuItemSprite;
namespace engine {
class LabelBMFont;
class ParticleSystem;
}

// The summon machine (menu screen 25): a weighted draw of one of the twelve pets for coins or diamonds. The drawn
// pet gains a level and becomes the selected pet once the server has stored it; the draw weights change only then.
class SummonPetLayer : public UILayer {
public:
    static constexpr int COIN_PRICE = 12500;
    static constexpr int CRYSTAL_PRICE = 25;
    // Activity ids that init checks to decide on each discount separately.
    static constexpr int COIN_DISCOUNT_ACTIVITY = 2006;
    static constexpr int CRYSTAL_DISCOUNT_ACTIVITY = 2005;

    static SummonPetLayer* create();
    ~SummonPetLayer() override;
    bool init() override;
    void update(float dt) override;
    bool onKeyBackClicked() override;

    // The cumulative weight of pets 1001 ... kind + 971.
    int getPetProbability(int kind) const;
    // A draw seeded with the clock's milliseconds; the overload draws from the given source.
    int getRandomPetNum();
    int getRandomPetNum(Random& random);

    void coinCallback(engine::Ref* sender);
    void crystalCallback(engine::Ref* sender);
    // money and crystal are the balances left after paying, and level is the pet's new level.
    void sendUpdatePetInfoCmd(int money, int crystal, int petId, int level);
    // Takes ownership of cmd and deletes it.
    void getUpdatePetInfoCmdCallback(Cmd* cmd);
    void moneyLevelUp();
    void crystalLevelUp();
    void runShowPetAction();
    void showPet();
    void backCallback(engine::Ref* sender);
    void showPetDetails(engine::Ref* sender);
    void closeCallback(engine::Ref* sender);
    void storeCallback();
    void changeBtnVisiable();
    void endLayerSwitching();
    void notificationCallback(const std::string& name);

    int getCoinPrice() const { return coinPrice; }
    int getCrystalPrice() const { return crystalPrice; }
    int getTotalWeight() const { return totalWeight; }
    // 0 before the first draw and after a draw that found no pet; otherwise it keeps the last pet
    // drawn, even if the server refused it.
    int getDrawnPet() const { return drawnPet; }
    bool getIsBusy() const { return busy; }
    ScaleMenuItemSprite* getCoinButton() const { return coinButton; }
    ScaleMenuItemSprite* getCrystalButton() const { return crystalButton; }
    ScaleMenuItemSprite* getCloseButton() const { return closeButton; }
    // This button, the details button and the result title are null unless a result is shown.
    ScaleMenuItemSprite* getAgainButton() const { return againButton; }
    ScaleMenuItemSprite* getDetailsButton() const { return detailsButton; }
    engine::LabelBMFont* getHintLabel() const { return hintLabel; }
    engine::Node* getResultTitle() const { return resultTitle; }

protected:
    SummonPetLayer() = default;

private:
    void addChildItems();
    void summon(bool withDiamonds);
    void buildResult(bool newPet);
    void clearResult();
    void setSummonButtonsEnabled(bool enabled);
    ScaleMenuItemSprite* priceButton(const char* frame, const char* icon, int price, int oldPrice, bool left);

    int drawnPet = 0;
    // Exactly one of the two flags is true once an affordable summon has begun.
    bool paidWithCoins = false;
    bool paidWithDiamonds = false;
    // Balances noted at the press, from the temp values while a snapshot is active.
    int availableMoney = 0;
    int availableCrystal = 0;
    // Full price unless init finds the discount running; fixed afterwards.
    int coinPrice = COIN_PRICE;
    int crystalPrice = CRYSTAL_PRICE;
    int totalWeight = 0;
    // True from a press until its summon ends or fails.
    bool busy = false;

    engine::Node* machine = nullptr;
    engine::Node* handleUp = nullptr;
    engine::Node* handleDown = nullptr;
    engine::Node* resultLayer = nullptr;
    engine::Node* resultTitle = nullptr;
    // Null when the effect failed to load, so test it before use.
    engine::ParticleSystem* particles = nullptr;
    engine::LabelBMFont* hintLabel = nullptr;
    ScaleMenuItemSprite* coinButton = nullptr;
    ScaleMenuItemSprite* crystalButton = nullptr;
    ScaleMenuItemSprite* closeButton = nullptr;
    ScaleMenuItemSprite* againButton = nullptr;
    ScaleMenuItemSprite* detailsButton = nullptr;
    // Tracks the command in flight; update polls it for a lost answer.
    PendingCommand summonCmd;
};
