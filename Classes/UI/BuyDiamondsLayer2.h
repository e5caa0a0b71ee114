#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "framework/Layer/UILayer.h"

class BuyDiamondsListView;
class RevivalLayer;
class ScaleMenuItemSprite;

// The diamond shop: six packs sold through the store and the offer wall's "Free Diamonds". Its caller adds it to
// the running scene, in the menus or inside a round (the revival offer); it never creates a menu root of its own.
// While it is shown its frame update lets IAPManager send what the store and the offer wall delivered.
class BuyDiamondsLayer2 : public UILayer {
public:
    // Hand-over from the platform's natives to the shop's frame update, which passes it on to IAPManager.
    static bool s_bVerifyPurchase;
    static std::string s_strOrignalJson;
    static std::string s_strSignature;
    static bool s_bHasTapjoyDone;
    static int s_iTapjoyAmount;
    static bool s_iTapjoyInitFailed;
    static bool s_bHasInitPurchase;

    static BuyDiamondsLayer2* create();
    // A new shop added over the running scene at its lower left; null without a running scene.
    static BuyDiamondsLayer2* showOnRunningScene();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool onKeyBackClicked() override;

    // The layer whose touches were switched off to open the shop (the revival overlay); they come back on close.
    void setOpenerLayer(Layer* opener);
    Layer* getOpenerLayer() const { return openerLayer.get(); }

    void exitCallback(engine::Ref* sender);
    void hideLayerCallback();
    void bgCallback(engine::Ref* sender);
    void buyCallback(engine::Ref* sender);
    void freeDiamdsCallback(engine::Ref* sender);
    // IAPManager's outcomes ("iapmanager").
    void notificationCallback(const std::string& outcome);

    ScaleMenuItemSprite* getCloseButton() const { return closeButton; }
    ScaleMenuItemSprite* getFreeDiamondsButton() const { return freeDiamondsButton; }
    BuyDiamondsListView* getListView() const { return listView; }
    int getPendingOfferReward() const;
    bool getIsClosing() const { return closing; }

protected:
    BuyDiamondsLayer2() = default;
    ~BuyDiamondsLayer2() override;

private:
    void addChildItems();
    // Switches the touches of whatever opened the shop: the opener when there is one, else the menu root's
    // current screen when a menu root exists.
    void setOpenerTouches(bool enabled);
    // Moves what the natives left in the hand-over variables to IAPManager.
    static void handOver();
    void showOfferWallFailed();
    void setAdvertVisible(bool visible);

    engine::RefPtr<Layer> openerLayer;
    ScaleMenuItemSprite* closeButton = nullptr;
    engine::Node* panel = nullptr;
    engine::Node* innerPanel = nullptr;
    ScaleMenuItemSprite* freeDiamondsButton = nullptr;
    engine::Node* title = nullptr;
    BuyDiamondsListView* listView = nullptr;
    bool closing = false;
};
