/*
 * Plays through heart purchases from the press on a pack's buy button to the confirmation, the
 * server's answer and the resulting diamonds and hearts. A test sets the wealth first, opens the
 * shop through the menu flow, and lets frames run after the confirmation before it reads the
 * result on the device and in the server's profile. The cases cover the heart activity, too few
 * diamonds, a refusal by the server and a purchase made while a snapshot is active. Player is a
 * singleton, so values set by one test outlive it unless they are put back.
 */
#include <algorithm>
#include <string>

#include "NodeSearch.h"
#include "ShopFixture.h"
#include "Classes/UI/BuyDiamondsLayer2.h"
#include "Classes/UI/BuyHeartsLayer2.h"
#include "Classes/UI/BuyHeartsListView.h"
#include "Classes/UI/MenuFlow.h"
#include "Classes/UI/MenuWidgets.h"

namespace {

class HeartShopTest : public ShopFixture {
protected:
    // Activity 2000 is off and -1 means no snapshot. Left set, they would change the hearts per
    // pack or the diamonds that pay in a later test.
    void TearDown() override {
        Player* p = Player::getInstance();
        p->setDiscountAmount(BuyHeartsLayer2::HEART_ACTIVITY, 2000);
        p->setTempMoney(-1);
        p->setTempCrystal(-1);
        ShopFixture::TearDown();
    }
    // Uses a non-fatal expectation because a gtest ASSERT needs a void function; a missing shop
    // comes back as null.
    BuyHeartsLayer2* open() {
        MenuFlow::switchToLayer(MenuScreens::BUY_HEARTS);
        std::vector<BuyHeartsLayer2*> shops = nodesearch::all<BuyHeartsLayer2>(scene);
        EXPECT_EQ(shops.size(), 1u);
        return shops.empty() ? nullptr : shops.back();
    }
    void buy(BuyHeartsLayer2* shop, int pack) {
        press(shop->getListView()->getBuyButton(pack));
        answerDialog(true);
        frames(2);
    }
};

TEST_F(HeartShopTest, HeartsBoughtWithDiamondsWithAndWithoutTheActivity) {
    struct Case {
        int activity;  // 2000 = off
        int pack;
        int hearts;
        int price;
        const char* why;
    };
    const Case cases[] = {
        {2000, 0, 5, 5, "smallest pack"},
        {2000, 3, 100, 50, "largest pack"},
        {1, 0, 6, 5, "activity 2004: 5 x 1.2 = 6 hearts, same price"},
        {1, 1, 24, 15, "20 x 1.2 = 24"},
        {1, 3, 120, 50, "100 x 1.2 = 120"},
    };
    for (const Case& c : cases) {
        Player::getInstance()->setDiscountAmount(BuyHeartsLayer2::HEART_ACTIVITY, c.activity);
        setWealth(300, 60, 3);
        BuyHeartsLayer2* shop = open();
        // A purchase takes the shop out of its parent, and getParent() is still read afterwards,
        // so this reference keeps the layer alive.
        engine::RefPtr<BuyHeartsLayer2> keep(shop);
        std::vector<std::string> row = nodesearch::texts(shop->getListView()->getCellContainer(c.pack));
        EXPECT_NE(std::find(row.begin(), row.end(), std::to_string(c.hearts)), row.end()) << c.why;
        EXPECT_NE(std::find(row.begin(), row.end(), std::to_string(c.price)), row.end()) << c.why;
        press(shop->getListView()->getBuyButton(c.pack));
        ASSERT_NE(topDialog(), nullptr);
        EXPECT_EQ(topDialog()->getMessage(),
                  MenuWidgets::format(MenuWidgets::text("popup31").c_str(), c.price, c.hearts)) << c.why;
        answerDialog(true);
        frames(2);
        const GetPlayerInfoCmdOutput stored = serverProfile();
        // With the activity, pack 1 leaves 60 - 15 = 45 diamonds and gives 3 + 24 = 27 hearts.
        EXPECT_EQ(stored.crystal, 60 - c.price) << c.why;
        EXPECT_EQ(stored.honey, 3 + c.hearts) << c.why;
        EXPECT_EQ(stored.money, 300) << c.why;
        EXPECT_EQ(Player::getInstance()->getRecCrystal(), 60 - c.price) << c.why;
        EXPECT_EQ(static_cast<int>(Player::getInstance()->getRecHoney()), 3 + c.hearts) << c.why;
        EXPECT_EQ(shop->getParent(), nullptr) << c.why << ": the shop closes after a purchase";
    }
}

TEST_F(HeartShopTest, TooFewDiamondsOffersTheDiamondShopAndSendsNothing) {
    setWealth(300, 14, 3);
    BuyHeartsLayer2* shop = open();
    // Cleared after opening, so the later check for no requests covers the press alone.
    server->clearRecorded();
    press(shop->getListView()->getBuyButton(1));  // 15 diamonds
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getMessage(), MenuWidgets::text("popup20"));
    answerDialog(true);
    frames(1);
    EXPECT_FALSE(nodesearch::all<BuyDiamondsLayer2>(scene).empty());
    EXPECT_TRUE(server->recordedRequests().empty());
    EXPECT_EQ(Player::getInstance()->getRecCrystal(), 14);

    // Exactly the price is enough.
    press(shop->getListView()->getBuyButton(0));
    EXPECT_EQ(topDialog()->getMessage(), MenuWidgets::format(MenuWidgets::text("popup31").c_str(), 5, 5));
}

TEST_F(HeartShopTest, RefusedPurchaseChangesNothingAndTheShopStaysUsable) {
    setWealth(300, 60, 3);
    BuyHeartsLayer2* shop = open();
    server->enqueueScripted({R"({"errno":0,"results":[{"cmd":"buyBee","errno":806,"error":"no"}]})"});
    // The batch itself succeeds (outer errno 0) and only its buyBee command is refused, so the
    // purchase's own error path runs.
    buy(shop, 1);
    EXPECT_EQ(Player::getInstance()->getRecCrystal(), 60);
    EXPECT_EQ(Player::getInstance()->getRecHoney(), 3u);
    EXPECT_EQ(shop->getParent(), scene);
    EXPECT_EQ(shop->getChosenPack(), -1);
    // The scripted refusal is used up by now, so the same purchase goes through: 3 + 20 = 23
    // hearts.
    buy(shop, 1);
    EXPECT_EQ(serverProfile().honey, 23);
}

TEST_F(HeartShopTest, WhileTheSnapshotIsActiveTheTemporaryDiamondsPayAndShrink) {
    setWealth(3000, 40, 3);
    Player* p = Player::getInstance();
    p->setTempMoney(2500);  // boosters already charged to the snapshot
    p->setTempCrystal(20);
    BuyHeartsLayer2* shop = open();
    buy(shop, 1);
    // The 15 diamonds leave both amounts: 20 - 15 = 5 in the snapshot and 40 - 15 = 25 in the real
    // balance. The snapshot's coins are not touched.
    EXPECT_EQ(p->getTempCrystal(), 5);
    EXPECT_EQ(p->getTempMoney(), 2500);
    EXPECT_EQ(p->getRecCrystal(), 25);
    EXPECT_EQ(serverProfile().crystal, 25);
}

}  // namespace
