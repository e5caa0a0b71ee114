/*
 * Declares a layer that keeps parallel sets of widgets for gifts and for friend requests, with the
 * int `side` telling which of the two is current. Control comes in through three shapes of method:
 * button callbacks take an engine::Ref, command callbacks take a Cmd, and the Done methods take
 * nothing. They all work on the same members, so `busy`, the answered flags and the result flags
 * are shared between exchanges and have to be kept consistent by whichever step runs last.
 */
#pragma once

#include <string>

#include "engine/events/NotificationObject.h"
#include "framework/Layer/UILayer.h"

// Pointers are all this header needs of these types, so forward declarations are enough; code that
// calls their methods has to include their own headers.
class Cmd;
class GiftNotificationListView;
class MessagesNotificationListView;
class ScaleMenuItemSprite;
namespace engine {
class LabelBMFont;
class Ref;
}  // namespace engine

// The two-sided pop-up of gifts (left) and friend requests (right). Each side is filled from the server every
// time it is shown; gifts are accepted one by one or all at once, requests accepted or rejected.
class NotificationSwitchLayer : public UILayer {
public:
    static constexpr int SIDE_GIFT = 180;
    static constexpr int SIDE_MESSAGE = 0;
    static constexpr int LIST_Z_ORDER = 100;
    static constexpr float PANEL_WIDTH = 535, PANEL_HEIGHT = 770;
    // Both words have six letters, so one length serves either; an action word of another length
    // would not fit this constant.
    static constexpr std::size_t ACTION_LENGTH = 6;  // "accept" / "reject"

    static NotificationSwitchLayer* create();
    ~NotificationSwitchLayer() override;
    bool init() override;
    void onEnter() override;
    bool onKeyBackClicked() override;

    void switchSideCallback(engine::Ref* sender);
    void giftTabCallback(engine::Ref* sender);
    void messageTabCallback(engine::Ref* sender);
    void closeCallback(engine::Ref* sender);
    void acceptAllCallback(engine::Ref* sender);
    void tapCallback(engine::Ref* sender);
    void acceptBtnCallback(engine::Ref* sender);
    void dealRequestCallback(engine::Ref* sender);

    void getGiftCmdCallback(Cmd* cmd);
    void getMessageCmdCallback(Cmd* cmd);
    void receiveGiftCmdCallback(Cmd* cmd);
    void receiveAllGiftCmdCallback(Cmd* cmd);
    void dealFriendRequestCmdCallback(Cmd* cmd);
    void receiveAllFriendCmdCallback(Cmd* cmd);
    void getListDone();
    void requestGiftsDone();
    void requestMessagesDone();

    void initGiftSide();
    void initMsgSide();

    int getSide() const { return side; }
    bool getIsBusy() const { return busy; }
    // These getters hand out the raw member pointers, which start as null, so a caller must allow
    // for null.
    GiftNotificationListView* getGiftListView() const { return giftList; }
    MessagesNotificationListView* getMessageListView() const { return messageList; }
    ScaleMenuItemSprite* getAcceptAllButton() const { return acceptAllButton; }
    engine::LabelBMFont* getGiftCountLabel() const { return giftCountLabel; }
    engine::LabelBMFont* getMessageCountLabel() const { return messageCountLabel; }
    engine::Node* getEmptyDecoration() const { return emptyBox; }

protected:
    NotificationSwitchLayer() = default;

private:
    // Declaring the struct is enough for the reference taken by decorateSide(); its fields can
    // change without touching this header.
    struct SideLook;
    void decorateSide(const SideLook& look, bool empty);
    void requestSide(int which);
    void buildSide(int which);
    void switchTo(int which);
    void notificationCallback(const engine::NotificationObject& object);
    void creditGift(const std::string& type, int amount);
    void creditWealth(int money, int crystal);
    // `done` must be a member without arguments or result, such as requestGiftsDone(); the command
    // callbacks take a Cmd and do not fit.
    void sendAlone(Cmd* cmd, void (NotificationSwitchLayer::*done)());

    // A new layer starts on the gift side.
    int side = SIDE_GIFT;
    bool busy = false;
    bool giftListAnswered = false, messageListAnswered = false;
    bool giftReceived = false, allGiftsReceived = false, requestDealt = false, allFriendsAccepted = false;
    engine::Node* panel = nullptr;
    engine::Node* giftPanel = nullptr;
    engine::Node* messagePanel = nullptr;
    GiftNotificationListView* giftList = nullptr;
    MessagesNotificationListView* messageList = nullptr;
    ScaleMenuItemSprite* acceptAllButton = nullptr;
    ScaleMenuItemSprite* closeButton = nullptr;
    engine::LabelBMFont* acceptAllLabel = nullptr;
    engine::LabelBMFont* giftCountLabel = nullptr;
    engine::LabelBMFont* messageCountLabel = nullptr;
    engine::LabelBMFont* giftTitle = nullptr;
    engine::LabelBMFont* messageTitle = nullptr;
    engine::Node* emptyBox = nullptr;
    engine::Node* emptyBear = nullptr;
    engine::LabelBMFont* emptyText = nullptr;
    engine::Node* header = nullptr;
    engine::LabelBMFont* headerText = nullptr;
    ScaleMenuItemSprite* giftTab = nullptr;
    ScaleMenuItemSprite* messageTab = nullptr;
};
