/*
 * Checks the two sides of the notification screen, gifts and friend requests. Other accounts first
 * send gifts or requests straight to the server; the screen then loads them, and its buttons
 * accept or reject them. Results are compared in three places: the list on the screen, the local
 * profile and the server's own records. The lists are asked again after an answer, so the tests
 * fetch the list view from the layer each time instead of keeping an old pointer.
 */
#include "SocialFixture.h"

#include "Classes/UI/GiftNotificationListView.h"
#include "Classes/UI/MessagesNotificationListView.h"
#include "Classes/UI/NotificationSwitchLayer.h"

namespace {

class GiftsTest : public SocialFixture {
protected:
    // The selected side is kept in the Player singleton and outlives the screen. Without this
    // reset, a test that switched to the messages could make the next one open on that side
    // instead of the gifts.
    void TearDown() override {
        Player::getInstance()->setIsNotificationMessageSelected(false);
        SocialFixture::TearDown();
    }
    NotificationSwitchLayer* openGifts() {
        NotificationSwitchLayer* layer = show(NotificationSwitchLayer::create());
        settle();
        return layer;
    }
    // Yields null both when no node has the name and when the node is of another type; press()
    // turns either into a test failure.
    static ScaleMenuItemSprite* named(engine::Node* root, const std::string& name) {
        return dynamic_cast<ScaleMenuItemSprite*>(findNamed(root, name));
    }
};

// An amount of 1 takes the singular, a larger one the plural. The words differ from the type keys:
// "honey" is shown as bees and "crystal" as diamonds. One particular sender ID reads as the
// system, and the other ID tried comes back unchanged.
TEST_F(GiftsTest, GiftLinesNameTheItemAndItsCount) {
    struct Case {
        const char* type;
        int amount;
        const char* line;
    } cases[] = {{"honey", 1, "Sent 1 bee."},      {"crystal", 5, "Sent 5 diamonds."}, {"money", 500, "Sent 500 coins."},
                 {"money", 1, "Sent 1 coin."},     {"crystal", 1, "Sent 1 diamond."},  {"honey", 2, "Sent 2 bees."}};
    for (const Case& c : cases) EXPECT_EQ(GiftNotificationListView::giftLine(c.type, c.amount), c.line) << c.type << c.amount;
    EXPECT_EQ(GiftNotificationListView::senderName("111111111"), "[SYSTEM]");
    EXPECT_EQ(GiftNotificationListView::senderName("10000002"), "10000002");
}

TEST_F(GiftsTest, AcceptingOneGiftThenAllCreditsTheProfileAndEmptiesTheList) {
    const Account self = me(), ann = newAccount(), bob = newAccount();
    befriend(self, ann);
    befriend(self, bob);
    for (const Account* f : {&ann, &bob})
        EXPECT_EQ(as(*f, {{"cmd", "sendGift"}, {"receiver", self.id}, {"g_type", "honey"}, {"amount", 1}})["errno"], 0);
    Player* player = Player::getInstance();
    // Sets only the local value; the server still holds 5. The profile therefore goes 2, 3, 4
    // while the server goes from 5 to 7, which shows that each gift is added to the local count
    // rather than replaced by the server's.
    player->setRecHoney(2);

    NotificationSwitchLayer* layer = openGifts();
    EXPECT_EQ(layer->getSide(), NotificationSwitchLayer::SIDE_GIFT);
    GiftNotificationListView* list = layer->getGiftListView();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getGifts().size(), 2u);
    EXPECT_TRUE(nodesearch::showsText(list, "Sent 1 bee."));
    EXPECT_EQ(layer->getGiftCountLabel()->getString(), MenuWidgets::format(MenuWidgets::text("title05").c_str(), 2));
    EXPECT_TRUE(layer->getAcceptAllButton()->isVisible());

    // The accept button of a gift carries the gift's ID as its node name.
    press(named(list, list->getGifts()[0].gid));
    settle();
    EXPECT_EQ(player->getRecHoney(), 3u);
    EXPECT_TRUE(logged("=====Gift Notification Layer acceptBtnCallback====="));
    ASSERT_NE(layer->getGiftListView(), nullptr);
    EXPECT_EQ(layer->getGiftListView()->getGifts().size(), 1u) << "the list was asked again";

    press(layer->getAcceptAllButton());
    settle();
    EXPECT_EQ(player->getRecHoney(), 4u);
    EXPECT_TRUE(layer->getGiftListView()->getGifts().empty());
    EXPECT_FALSE(layer->getAcceptAllButton()->isVisible()) << "an empty side hides accept-all";
    EXPECT_TRUE(layer->getEmptyDecoration()->isVisible());
    EXPECT_EQ(as(self, {{"cmd", "getPlayerInfo"}})["honey"], 5 + 2) << "the server credited both";
    EXPECT_EQ(countSent("receiveGift"), 1);
    EXPECT_EQ(countSent("receiveAllGift"), 1);
}

TEST_F(GiftsTest, AnAcceptedRequestMakesBothFriendsAndTheSideIsAskedOnce) {
    const Account self = me(), ann = newAccount(), bob = newAccount();
    EXPECT_EQ(as(ann, {{"cmd", "addFriend"}, {"targetid", self.id}})["errno"], 0);
    EXPECT_EQ(as(bob, {{"cmd", "addFriend"}, {"targetid", self.id}})["errno"], 0);
    NotificationSwitchLayer* layer = openGifts();
    server->clearRecorded();
    // Both taps come before settle(), so the second one meets a screen that is still waiting for
    // its answer.
    layer->messageTabCallback(nullptr);
    layer->messageTabCallback(nullptr);
    EXPECT_TRUE(layer->getIsBusy());
    settle();
    EXPECT_EQ(countSent("getMessage"), 1) << "a second tap before the answer sends nothing";
    layer->messageTabCallback(nullptr);
    EXPECT_EQ(countSent("getMessage"), 1) << "the selected tab does nothing";
    EXPECT_TRUE(Player::getInstance()->getIsNotificationMessageSelected());
    EXPECT_TRUE(logged("=====switch to right====="));

    MessagesNotificationListView* list = layer->getMessageListView();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getMessages().size(), 2u);
    // Copies, not references: the list is asked again after each answer, and both IDs are still
    // needed then.
    const MessageInfo first = list->getMessages()[0];
    const MessageInfo second = list->getMessages()[1];
    EXPECT_TRUE(nodesearch::showsText(list, "ID: " + first.sender));
    press(named(list, "accept" + first.gid));
    settle();
    // The button is looked up in the list the layer holds now, since accepting the first request
    // renewed it.
    press(named(layer->getMessageListView(), "reject" + second.gid));
    settle();
    EXPECT_TRUE(layer->getMessageListView()->getMessages().empty());
    const json mine = as(self, {{"cmd", "getFriends"}});
    ASSERT_EQ(mine["data"].size(), 1u) << mine.dump();
    EXPECT_EQ(mine["data"][0]["owner"], first.sender);
    // The order in which the server lists the two requests is not assumed, so the accepted account
    // is worked out from the sender. Having exactly one friend also proves that the rejected
    // request made none.
    const Account& accepted = first.sender == ann.id ? ann : bob;
    EXPECT_EQ(as(accepted, {{"cmd", "getFriends"}})["data"].size(), 1u) << "both are friends";
}

}  // namespace

namespace {

// A gift accepted on another phone meanwhile (or expired): the screen says so and shows the list that is left.
TEST_F(GiftsTest, AGiftGoneMeanwhileIsRefusedWithAMessageAndTheListShowsWhatIsLeft) {
    const Account self = me(), ann = newAccount();
    befriend(self, ann);
    EXPECT_EQ(as(ann, {{"cmd", "sendGift"}, {"receiver", self.id}, {"g_type", "honey"}, {"amount", 1}})["errno"], 0);
    Player* player = Player::getInstance();
    player->setRecHoney(2);

    NotificationSwitchLayer* layer = openGifts();
    GiftNotificationListView* list = layer->getGiftListView();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getGifts().size(), 1u);
    const std::string gid = list->getGifts()[0].gid;
    // Accepts the gift directly on the server while the open screen still lists it, so the press
    // below asks for one that is already gone.
    EXPECT_EQ(as(self, {{"cmd", "receiveGift"}, {"gid", gid}})["errno"], 0) << "accepted elsewhere first";

    press(named(list, gid));
    settle();
    SimpleDialogLayer* notice = dialog();
    ASSERT_NE(notice, nullptr) << "the refusal is shown";
    EXPECT_TRUE(nodesearch::showsText(notice, MenuWidgets::text("gift_refused")));
    // The local count stays at the 2 set above, because the refused request must not add the
    // gift's bee.
    EXPECT_EQ(player->getRecHoney(), 2u) << "nothing credited twice";
    ASSERT_NE(layer->getGiftListView(), nullptr);
    EXPECT_TRUE(layer->getGiftListView()->getGifts().empty()) << "the list was asked again";
}

}  // namespace
