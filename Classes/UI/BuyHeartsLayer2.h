#pragma once

#include "Classes/UI/PendingCommand.h"
#include "framework/Layer/UILayer.h"

class BuyHeartsListView;
class Cmd;
class ScaleMenuItemSprite;

// The heart shop (menu screen 5): four heart packs paid with diamonds. A purchase is confirmed by the player, sent
// to the server as the new totals and applied to the profile only when the server accepts it.
class BuyHeartsLayer2 : public UILayer {
public:
    // Activity 2004 gives 20 % more hearts in every pack, in the list and in the purchase alike.
    static constexpr int HEART_ACTIVITY = 2004;

    static BuyHeartsLayer2* create();
    bool init() override;
    void update(float dt) override;

    // The hearts and the diamond price of a pack as offered now.
    static int getPackHearts(int pack);
    static int getPackPrice(int pack);

    void bgCallback(engine::Ref* sender);
    void buyCallback(engine::Ref* sender);
    void sendBuyBeeCmd();
    void getBuyBeeCmdCallback(Cmd* cmd);
    void changeCallBack();
    void backCallBack();
    void storeCallback();
    void exitCallback(engine::Ref* sender);

    int getChosenPack() const { return chosenPack; }
    ScaleMenuItemSprite* getCloseButton() const { return closeButton; }
    BuyHeartsListView* getListView() const { return listView; }

protected:
    BuyHeartsLayer2() = default;

private:
    void addChildItems();
    // The diamonds a purchase may spend: the pre-round snapshot's while it is active, else the profile's.
    static int availableDiamonds();

    ScaleMenuItemSprite* closeButton = nullptr;
    engine::Node* panel = nullptr;
    engine::Node* innerPanel = nullptr;
    engine::Node* title = nullptr;
    int chosenPack = -1;
    BuyHeartsListView* listView = nullptr;
    PendingCommand purchase;
};
