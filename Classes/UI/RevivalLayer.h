#pragma once

#include <functional>

#include "framework/Layer/UILayer.h"

class Cmd;
class GameLayer;
class ScaleMenuItemSprite;
#include "Classes/Utils/SimpleDialogLayer.h"

// The revival offer over a lost round: pay 1500 coins (or 3 diamonds) to play on, confirmed by the server first,
// or refuse. A refused payment leaves the offer up.
class RevivalLayer : public UILayer {
public:
    // Opens the diamond shop over the running scene and returns it; null when the shop is not available.
    using ShopFactory = std::function<Layer*()>;
    static void setDiamondShopFactory(ShopFactory factory);

    static RevivalLayer* create(GameLayer* game);
    ~RevivalLayer() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool onKeyBackClicked() override;

    void revivalBtnCallback(engine::Ref* sender);
    void cancelBtnCallback(engine::Ref* sender);
    void showConfirmDialog();
    void dialogCancelBtnCallback();
    void getBuyCrystalOrMoneyCmdCallback(Cmd* cmd);
    void getBuyCrystalOrMoneyCmdDone();
    void storeCallback();

    bool getIsPaid() const { return paid; }
    bool getIsPayWithCoins() const { return payWithCoins; }
    // The price the green button shows: true for coins, false for diamonds.
    bool getIsPriceInCoins() const { return priceInCoins; }
    bool getIsPaying() const { return paying; }
    ScaleMenuItemSprite* getRevivalButton() const { return revivalButton; }
    ScaleMenuItemSprite* getCancelButton() const { return cancelButton; }
    // The dialog the offer shows (confirmation or the way to the shop), while it is up.
    SimpleDialogLayer* getDialog() const;
    Layer* getShop() const { return shop; }

protected:
    explicit RevivalLayer(GameLayer* game) : game(game) {}
    bool initWithGame();
    void addChildItems();

private:
    void openDialog(const std::string& message, bool confirm);
    void setRoundTouches(bool enabled);
    void closeShop();

    GameLayer* game;
    bool paid = false;
    bool payWithCoins = false;
    bool priceInCoins = false;
    bool paying = false;
    bool showsBanner = false;
    engine::Node* scoreLabel = nullptr;
    engine::Node* weeklyLabel = nullptr;
    ScaleMenuItemSprite* revivalButton = nullptr;
    ScaleMenuItemSprite* bearButton = nullptr;
    ScaleMenuItemSprite* cancelButton = nullptr;
    engine::RefPtr<SimpleDialogLayer> dialog;
    Layer* shop = nullptr;

    static ShopFactory s_shopFactory;
};
