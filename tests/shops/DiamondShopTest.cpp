/*
 * Checks the diamond shop from its rows to the credit on the server: buying a pack, getting
 * diamonds from the offer wall, and handing touches back on closing. Purchase and offer wall
 * reports are queued by the platform and reach the shop through static fields and the per-frame
 * update, so the tests run the queue and the frames in turn. A credit counts as done when the
 * player's crystals and the server's profile agree. The static fields outlive a shop and are
 * cleared around each test.
 */
#include <memory>
#include <string>

#include "NodeSearch.h"
#include "ShopFixture.h"
#include "Classes/Scenes/GameStatus.h"
#include "Classes/UI/BuyDiamondsLayer2.h"
#include "Classes/UI/BuyDiamondsListView.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/Platform/IAPManager.h"
#include "framework/Bridge/PlatformEvents.h"
#include "platform/desktop/bridge/DesktopBridge.h"
#include "Classes/UI/UIBackgroundLayer.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "Classes/Utils/SimpleDialogLayer.h"
#include "framework/Layout/LayoutUtil.h"

namespace {

class DiamondShopTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        // The cast gives null if another kind of bridge is installed, and the assertion then stops
        // the setup before the store is used.
        store = std::dynamic_pointer_cast<DesktopBridge>(PlatformBridge::current());
        ASSERT_TRUE(store);
        IAPManager::getInstance()->resetState();
        IAPManager::getInstance()->installReceivers();
        resetHandOver();
    }
    void TearDown() override {
        IAPManager::getInstance()->resetState();
        PlatformEvents::reset();
        resetHandOver();
        Player::getInstance()->setGameStatus(GameStatus::STATUS_NONE);
        // 2000 is the value the rows treat as no activity, so no bonus is left for a later test.
        Player::getInstance()->setDiscountAmount(2003, 2000);
        ShopFixture::TearDown();
    }
    // These static fields carry the offer wall's report to the shop. A value left over from one
    // test would be picked up by the next shop that opens.
    static void resetHandOver() {
        BuyDiamondsLayer2::s_bHasTapjoyDone = false;
        BuyDiamondsLayer2::s_iTapjoyAmount = 0;
        BuyDiamondsLayer2::s_iTapjoyInitFailed = false;
        BuyDiamondsLayer2::s_bVerifyPurchase = false;
    }
    BuyDiamondsLayer2* openShop(Layer* opener = nullptr) {
        BuyDiamondsLayer2* shop = BuyDiamondsLayer2::create();
        // The opener is set before the shop joins the scene, so the shop already knows it when it
        // enters.
        if (opener) shop->setOpenerLayer(opener);
        scene->addChild(shop, 50);
        LayoutUtil::layoutParentLeftBottom(shop);
        return shop;
    }
    // Shop frames with the platform's reports delivered as the game's per-frame updater does.
    void shopFrames(int n) {
        for (int i = 0; i < n; ++i) {
            // The queue runs before the frame, so a report delivered here can be handled by the
            // shop in the same pass.
            PlatformEvents::runQueued();
            frames(1);
        }
    }
    std::shared_ptr<DesktopBridge> store;
};

TEST_F(DiamondShopTest, RowsShowPacksPricesAndTheActivityBonus) {
    struct Case {
        int discount;
        std::vector<std::string> row0, row5;
        const char* why;
    };
    const std::string buy = MenuWidgets::text("button01");
    // The bonus appears as a second count after the plain one: 20 * 1.3 = 26 and 850 * 1.3 = 1105.
    // Rows 0 and 5 are the first and last of the six.
    const Case cases[] = {
        {2000, {"20", "$ 1.99", buy}, {"850", "$ 53.99", buy}, "no activity: one count"},
        {3, {"20", "26", "$ 1.99", buy}, {"850", "1105", "$ 53.99", buy}, "2003 at 3: +30 %"},
    };
    for (const Case& c : cases) {
        Player::getInstance()->setDiscountAmount(2003, c.discount);
        BuyDiamondsLayer2* shop = openShop();
        BuyDiamondsListView* list = shop->getListView();
        ASSERT_EQ(list->getCurPageCellAmount(), 6) << c.why;
        EXPECT_EQ(nodesearch::texts(list->getCellContainer(0)), c.row0) << c.why;
        EXPECT_EQ(nodesearch::texts(list->getCellContainer(5)), c.row5) << c.why;
        shop->removeFromParent();
    }
}

TEST_F(DiamondShopTest, APackBoughtInTheTestStoreIsCreditedByTheServer) {
    setWealth(100, 7, 5);
    BuyDiamondsLayer2* shop = openShop();
    press(shop->getListView()->getBuyButton(2));  // 135 diamonds
    shopFrames(4);
    // The player starts with 7 crystals, and the pack adds 135, which makes 142. The store must
    // also have no purchase left open, or the same pack could be delivered again.
    EXPECT_EQ(Player::getInstance()->getRecCrystal(), 142);
    EXPECT_EQ(serverProfile().crystal, 142);
    EXPECT_EQ(store->getUnconsumedPurchaseCount(), 0u);
}

TEST_F(DiamondShopTest, InsideARoundTheOpenerGetsItsTouchesBackAndNoMenuRootIsMade) {
    // peekInstance only looks, while getInstance would create the menu root. The same check at the
    // end shows that the shop did not create one during a round.
    ASSERT_EQ(UIBackgroundLayer::peekInstance(), nullptr);
    Player::getInstance()->setGameStatus(GameStatus::STATUS_RARE_BOOSTER_OFFER);
    UILayer* revival = UILayer::create();
    scene->addChild(revival);
    // The opener's touches are off before the shop opens, so finding them on afterwards proves
    // that closing the shop turned them on.
    revival->setTouchEnabled(false);
    BuyDiamondsLayer2* shop = openShop(revival);
    // The shop takes itself out of the scene; this reference keeps it alive so that its parent can
    // still be read.
    engine::RefPtr<BuyDiamondsLayer2> keep(shop);
    press(shop->getCloseButton());
    frames(2);
    EXPECT_EQ(shop->getParent(), nullptr);
    EXPECT_TRUE(revival->isTouchEnabled());
    EXPECT_EQ(UIBackgroundLayer::peekInstance(), nullptr);
}

TEST_F(DiamondShopTest, InTheMenusTheCurrentScreenIsSwitchedOffAndBackOn) {
    UIBackgroundLayer* root = UIBackgroundLayer::getInstance();
    scene->addChild(root);
    Layer* current = root->getCurrentLayer();
    ASSERT_NE(current, nullptr) << "the menu root opens its main screen";
    // No opener is passed here, so the shop has to find the menu root's current layer by itself,
    // switch its touches off on opening and back on when the back key closes it.
    BuyDiamondsLayer2* shop = openShop();
    engine::RefPtr<BuyDiamondsLayer2> keep(shop);
    EXPECT_FALSE(current->isTouchEnabled());
    EXPECT_TRUE(shop->onKeyBackClicked());
    frames(2);
    EXPECT_EQ(shop->getParent(), nullptr);
    EXPECT_TRUE(current->isTouchEnabled());
}

TEST_F(DiamondShopTest, OfferWallAmountIsCreditedThroughTheServerOnce) {
    setWealth(100, 7, 5);
    store->setOfferWallAmount(15);
    BuyDiamondsLayer2* shop = openShop();
    press(shop->getFreeDiamondsButton());
    EXPECT_FALSE(shop->getFreeDiamondsButton()->isEnabled());
    // Only the queue runs here, without a frame, so the report has arrived but the shop has not
    // handled it yet. That is the moment the back key is tried in.
    PlatformEvents::runQueued();
    EXPECT_TRUE(shop->onKeyBackClicked());  // a report is waiting: the key closes nothing
    shopFrames(4);
    EXPECT_EQ(shop->getParent(), scene);
    EXPECT_EQ(Player::getInstance()->getRecCrystal(), 22);
    EXPECT_EQ(serverProfile().crystal, 22);
    EXPECT_TRUE(shop->getFreeDiamondsButton()->isEnabled());
    // More frames must not credit the same report again: 7 + 15 stays 22.
    shopFrames(3);
    EXPECT_EQ(serverProfile().crystal, 22);
}

TEST_F(DiamondShopTest, OfferWallReportsThatCreditNothingFreeTheButton) {
    struct Case {
        bool initFailed;
        int amount;
        const char* why;
    };
    const Case cases[] = {
        {false, 0, "nothing earned"},
        {false, -4, "a negative report"},
        {true, 10, "the offer wall failed to start: no credit, a notice"},
    };
    for (const Case& c : cases) {
        setWealth(100, 7, 5);
        BuyDiamondsLayer2* shop = openShop();
        // The open offer wall is imitated by disabling the button and filling the static fields by
        // hand, without going through the platform's queue.
        shop->getFreeDiamondsButton()->setEnabled(false);  // the offer wall is open
        BuyDiamondsLayer2::s_bHasTapjoyDone = true;
        BuyDiamondsLayer2::s_iTapjoyAmount = c.amount;
        BuyDiamondsLayer2::s_iTapjoyInitFailed = c.initFailed;
        // Setting up the wealth and opening the shop may have sent requests, so the record starts
        // empty from here.
        server->clearRecorded();
        shopFrames(3);
        EXPECT_TRUE(server->recordedRequests().empty()) << c.why;
        EXPECT_TRUE(shop->getFreeDiamondsButton()->isEnabled()) << c.why;
        EXPECT_EQ(Player::getInstance()->getRecCrystal(), 7) << c.why;
        EXPECT_EQ(nodesearch::all<SimpleDialogLayer>(scene).size(), c.initFailed ? 1u : 0u) << c.why;
        // Any notice is removed, so that the next case counts its own dialogs from 0.
        for (SimpleDialogLayer* d : nodesearch::all<SimpleDialogLayer>(scene)) d->removeFromParent();
        shop->removeFromParent();
    }
}

TEST_F(DiamondShopTest, RefusedOfferWallCreditChangesNothingAndFreesTheButton) {
    setWealth(100, 7, 5);
    BuyDiamondsLayer2* shop = openShop();
    shop->getFreeDiamondsButton()->setEnabled(false);
    // The reply as a whole succeeds with errno 0, and the refusal sits in the result of the single
    // command. The shop has to look at that inner errno before it credits anything.
    server->enqueueScripted({R"({"errno":0,"results":[{"cmd":"buyCrystalOrMoney","errno":806,"error":"no"}]})"});
    BuyDiamondsLayer2::s_bHasTapjoyDone = true;
    BuyDiamondsLayer2::s_iTapjoyAmount = 15;
    shopFrames(3);
    EXPECT_EQ(Player::getInstance()->getRecCrystal(), 7);
    EXPECT_EQ(serverProfile().crystal, 7);
    EXPECT_TRUE(shop->getFreeDiamondsButton()->isEnabled());
}

}  // namespace
