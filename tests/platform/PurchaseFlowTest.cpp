// Store purchases end to end: the desktop test store signs a purchase, the game hands it to bubble-server over
// libcurl, the server checks the signature with the store key and credits the token once, the game credits the
// server's total and consumes the purchase at the store. And the offer wall's reward, credited through the server.
#include <chrono>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "Classes/Platform/IAPManager.h"
#include "Classes/Platform/StatisticsManager.h"
#include "engine/events/NotificationCenter.h"
#include "framework/Bridge/PlatformEvents.h"
#include "net/ReceiverFixture.h"

namespace {

class PurchaseFlowTest : public ReceiverFixture {
protected:
    void SetUp() override {
        ReceiverFixture::SetUp();
        store = std::dynamic_pointer_cast<DesktopBridge>(PlatformBridge::current());
        ASSERT_TRUE(store);
        iap = IAPManager::getInstance();
        iap->resetState();
        iap->installReceivers();
        // Every purchase the store hands over is also kept, so a test can hand it over again.
        PlatformEvents::get().onBuyItemFinished = [this](const std::string& json, const std::string& sig) {
            delivered.push_back({json, sig});
            iap->purchaseDelivered(json, sig);
        };
        engine::NotificationCenter::getInstance()->addObserver(
            receiver(), [this](const engine::NotificationObject& o) { outcomes.push_back(o.asString()); },
            IAPManager::NOTIFY_CHANNEL);
        registerAndLogin();
    }
    void TearDown() override {
        iap->resetState();
        PlatformEvents::reset();
        ReceiverFixture::TearDown();
    }

    void registerAndLogin() {
        Player* p = Player::getInstance();
        CmdSender* s = CmdSender::getInstance();
        recv->onCmdHook = [p](Cmd* c) {
            if (auto* r = dynamic_cast<RegisterCmd*>(c)) {
                p->setPlayerUserId(r->getOutput()->playerId);
                p->setPassword(r->getOutput()->password);
            } else if (auto* l = dynamic_cast<LoginCmd*>(c)) {
                p->setSessionId(l->getOutput()->session.sessionId);
            }
        };
        // The login is built after the registration's answer gave the password.
        for (int step = 0; step < 2; ++step) {
            Cmd* cmd = step == 0 ? static_cast<Cmd*>(s->getRegisterCmd("local", "")) : s->getLoginCmd("", "19");
            cmd->setCallBackParams(recv, &NetReceiver::onCmd);
            ASSERT_TRUE(s->sendCommands(1, cmd));
            pump();
        }
        recv->onCmdHook = nullptr;
        ASSERT_FALSE(p->getSessionId().empty()) << ::testing::PrintToString(events) << allLog();
        p->setRecCrystal(10);
    }

    // One shop frame: the store's reports, the manager's sending, the server's answer.
    void shopFrame() {
        PlatformEvents::runQueued();
        iap->update();
        pump();
    }
    int crystal() const { return Player::getInstance()->getRecCrystal(); }
    int serverCrystal() {
        int value = -1;
        recv->onCmdHook = [&](Cmd* c) { value = static_cast<GetPlayerInfoCmd*>(c)->getOutput()->crystal; };
        Cmd* cmd = CmdSender::getInstance()->getGetPlayerInfoCmd();
        cmd->setCallBackParams(recv, &NetReceiver::onCmd);
        EXPECT_TRUE(CmdSender::getInstance()->sendCommands(1, cmd));
        pump();
        recv->onCmdHook = nullptr;
        return value;
    }

    struct Delivered {
        std::string json, signature;
    };
    std::shared_ptr<DesktopBridge> store;
    IAPManager* iap = nullptr;
    std::vector<Delivered> delivered;
    std::vector<std::string> outcomes;
};

TEST_F(PurchaseFlowTest, APurchaseIsVerifiedCreditedOnceAndConsumed) {
    iap->purchaseItem("diamond65");
    EXPECT_EQ(store->getUnconsumedPurchaseCount(), 1u);
    shopFrame();
    EXPECT_EQ(crystal(), 75);
    EXPECT_EQ(serverCrystal(), 75);
    EXPECT_EQ(store->getUnconsumedPurchaseCount(), 0u) << "consumed after the server credited it";
    EXPECT_EQ(outcomes, std::vector<std::string>{IAPManager::PURCHASE_CREDITED});
    EXPECT_FALSE(iap->getIsBusy());
    // The payment is reported to statistics with the pack's diamonds and price.
    // The statistics worker delivers on a thread of its own: wait for it (real time, bounded generously).
    for (int i = 0; i < 3000 && server->recordedEvents().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(server->recordedEvents().size(), 1u);
    EXPECT_NE(server->recordedEvents()[0].body.find(R"("cmd":"pay","product_id":"diamond65","product_amount":65,"paid_money":499})"),
              std::string::npos);
    for (const auto& l : logLines) EXPECT_EQ(l.find("purchaseToken"), std::string::npos) << l;

    // The same purchase handed over again: the server refuses the token as credited already, nothing is credited.
    ASSERT_EQ(delivered.size(), 1u);
    iap->purchaseDelivered(delivered[0].json, delivered[0].signature);
    shopFrame();
    pump();  // the diamonds read back
    EXPECT_EQ(crystal(), 75);
    EXPECT_EQ(serverCrystal(), 75);
    EXPECT_EQ(outcomes.back(), IAPManager::PURCHASE_ALREADY_CREDITED);
    EXPECT_EQ(server->recordedEvents().size(), 1u) << "no second payment report";
}

// The verification's answer is lost (the game ended, the connection dropped): the server credited the purchase but
// the store still holds it and hands it over again at the next start. The server's refusal says it was credited
// already, so the game consumes it now, credits nothing twice and shows the server's total.
TEST_F(PurchaseFlowTest, APurchaseWhoseAnswerWasLostIsConsumedWhenHandedOverAgain) {
    iap->purchaseItem("diamond135");
    PlatformEvents::runQueued();
    ASSERT_EQ(delivered.size(), 1u);
    iap->resetState();
    iap->installReceivers();
    Cmd* lost = CmdSender::getInstance()->getVerifyPurchaseCmd(delivered[0].signature, delivered[0].json);
    lost->setCallBackParams(recv, &NetReceiver::onCmd);  // the answer reaches nobody who credits or consumes
    ASSERT_TRUE(CmdSender::getInstance()->sendCommands(1, lost));
    pump();
    ASSERT_EQ(serverCrystal(), 145);
    EXPECT_EQ(crystal(), 10);
    EXPECT_EQ(store->getUnconsumedPurchaseCount(), 1u);

    store->initPurchase();  // the next start: the store hands over what it still holds
    shopFrame();
    pump();  // the diamonds read back
    EXPECT_EQ(store->getUnconsumedPurchaseCount(), 0u) << "consumed";
    EXPECT_EQ(crystal(), 145);
    EXPECT_EQ(serverCrystal(), 145) << "credited once";
    EXPECT_EQ(outcomes, std::vector<std::string>{IAPManager::PURCHASE_ALREADY_CREDITED});
    EXPECT_FALSE(iap->getIsBusy());
}

TEST_F(PurchaseFlowTest, AForgedPurchaseIsNeverCredited) {
    iap->purchaseItem("diamond20");
    PlatformEvents::runQueued();  // handed over, not sent yet
    ASSERT_EQ(delivered.size(), 1u);
    iap->resetState();
    iap->installReceivers();
    // The signature of a small pack over data claiming the largest one.
    std::string forged = delivered[0].json;
    forged.replace(forged.find("diamond20"), 9, "diamond850");
    iap->purchaseDelivered(forged, delivered[0].signature);
    iap->purchaseDelivered(delivered[0].json, "bm90IGEgc2lnbmF0dXJl");
    shopFrame();
    shopFrame();
    EXPECT_EQ(crystal(), 10);
    EXPECT_EQ(serverCrystal(), 10);
    EXPECT_EQ(outcomes, (std::vector<std::string>{IAPManager::PURCHASE_REFUSED, IAPManager::PURCHASE_REFUSED}));
    EXPECT_EQ(store->getUnconsumedPurchaseCount(), 1u) << "nothing consumed";
}

TEST_F(PurchaseFlowTest, AStoreCancelOrFailureChangesNothing) {
    for (const char* outcome : {"cancel", "fail"}) {
        store->setStoreOutcome(outcome);
        iap->purchaseItem("diamond300");
        shopFrame();
        EXPECT_EQ(crystal(), 10) << outcome;
        EXPECT_TRUE(delivered.empty()) << outcome;
        EXPECT_EQ(store->getUnconsumedPurchaseCount(), 0u) << outcome;
        EXPECT_FALSE(iap->getIsBusy()) << outcome;
    }
    EXPECT_EQ(serverCrystal(), 10);
}

TEST_F(PurchaseFlowTest, PurchasesDeliveredWhileABatchIsInFlightAreAllCredited) {
    // A batch of another screen is in flight when two purchases arrive.
    Cmd* other = CmdSender::getInstance()->getPingCmd();
    other->setCallBackParams(recv, &NetReceiver::onCmd);
    ASSERT_TRUE(CmdSender::getInstance()->sendCommands(1, other));
    iap->purchaseItem("diamond20");
    iap->purchaseItem("pad_extraItem2");
    PlatformEvents::runQueued();
    iap->update();  // refused by the busy channel: both purchases stay
    EXPECT_EQ(iap->getWaitingPurchaseCount(), 2u);
    pump();
    for (int frame = 0; frame < 4; ++frame) shopFrame();
    EXPECT_EQ(crystal(), 10 + 20 + 65);
    EXPECT_EQ(serverCrystal(), 95);
    EXPECT_EQ(store->getUnconsumedPurchaseCount(), 0u);
}

TEST_F(PurchaseFlowTest, TheHandOverHoldsEightPurchases) {
    for (int i = 0; i < 10; ++i) iap->purchaseDelivered("{}", "sig");
    EXPECT_EQ(iap->getWaitingPurchaseCount(), IAPManager::MAX_WAITING_PURCHASES);
    EXPECT_TRUE(logged("purchases already wait for verification"));
}

TEST_F(PurchaseFlowTest, TheOfferWallRewardIsCreditedThroughTheServer) {
    store->setOfferWallAmount(30);
    iap->showOffers();
    shopFrame();
    EXPECT_EQ(crystal(), 40);
    EXPECT_EQ(serverCrystal(), 40);
    EXPECT_EQ(outcomes, std::vector<std::string>{IAPManager::OFFER_REWARD_CREDITED});

    // Nothing earned: nothing is sent, the shop is told so.
    store->setOfferWallAmount(0);
    iap->showOffers();
    shopFrame();
    EXPECT_EQ(crystal(), 40);
    EXPECT_EQ(outcomes.back(), IAPManager::OFFER_REWARD_EMPTY);
    EXPECT_FALSE(iap->getIsBusy());
}

TEST_F(PurchaseFlowTest, AnAnswerWithoutPurchaseDataCreditsNothing) {
    struct Row {
        int errorNo, state;
        const char* product;
        const char* token;
        const char* why;
    } rows[] = {
        {0, 0, "", "", "empty purchase data"},
        {0, 1, "", "t", "no product"},
        {0, 1, "diamond20", "", "no token"},
        {806, 806, "diamond20", "t", "refused"},
    };
    for (const Row& r : rows) {
        VerifyPurchaseCmdOutput o;
        o.errorInfo.errorNo = r.errorNo;
        o.state = r.state;
        o.productId = r.product;
        o.token = r.token;
        o.crystal = 0;
        EXPECT_FALSE(iap->applyVerifyAnswer(o)) << r.why;
        EXPECT_EQ(crystal(), 10) << r.why;
    }
}

}  // namespace
