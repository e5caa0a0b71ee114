/*
 * Tests how NetworkUpdater turns the end of a batch into callbacks, dialogs and the waiting pane.
 * A batch ends either through an answer scripted on the server or through finishWith, which sets
 * the result directly; the next update then picks it up on the test's own thread. Dialog buttons
 * are pressed by calling their callbacks, and the tests check whether the batch is sent again,
 * forgotten or ends the application. The receiver logs its callbacks in `events`, so both their
 * number and their order can be compared.
 */
#include <string>
#include <vector>

#include "Classes/Net/NetworkErrorDialogRule.h"
#include "Classes/Utils/Dialogs/NetDialogHooks.h"
#include "Classes/Utils/SimpleDialogLayer.h"
#include "ReceiverFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/GLView.h"
#include "engine/menu/MenuItem.h"

namespace {

class SessionDriverTest : public ReceiverFixture {
protected:
    // The receiver is created here on first use, so a test need not prepare one before sending.
    GetGiftCmd* giftCmd() {
        GetGiftCmd* cmd = CmdSender::getInstance()->getGetGiftCmd();
        cmd->setCallBackParams(receiver(), &NetReceiver::onCmd);
        return cmd;
    }
    // The final callback is registered before sending, so it is in place when the answer is
    // handled. A failed ASSERT in this helper leaves the helper alone; the test itself goes on.
    void sendWithFinal(Cmd* cmd) {
        NetworkUpdater::getInstance()->setFinalCallBackParams(receiver(), &NetReceiver::onFinal);
        ASSERT_TRUE(CmdSender::getInstance()->sendCommands(1, cmd));
    }
    // Finishes an exchange with a given last error, as the worker does.
    void finishWith(int code) {
        // Stands in for the transfer: the batch state is taken, the code stored, and then finish()
        // makes the result visible to update(). The code has to be stored before finish(), as it
        // is read once the batch counts as finished.
        ASSERT_TRUE(CmdSender::s_batchState.tryBegin());
        RespHandler::getInstance()->setLastErrorNO(code);
        CmdSender::s_batchState.finish();
    }
    SimpleDialogLayer* dialog() const { return NetworkUpdater::getInstance()->getErrorDialog(); }
};

const char* kGiftAnswer = R"({"errno":0,"results":[{"cmd":"getGift","errno":0}]})";

TEST_F(SessionDriverTest, EachErrorCodeGetsItsDialog) {
    // `text` and `button` are the localisation keys, while `ok` and `close` tell whether the
    // dialog has an action behind its confirm and cancel buttons. Localised texts read "text:"
    // plus the key in these tests.
    struct Row {
        int code;
        const char* text;
        const char* button;
        bool ok;
        bool close;
    };
    // Neighbouring codes mark the borders: 40 shares the general text with a retry while 41 has
    // its own text and no action, and 399/400, 406/407, 900/901 and 906/907 change sides in the
    // same way. Code 9 is an exception among the low codes that share network_error_0.
    const std::vector<Row> rows = {
        {-1, "network_error_0", "network_retry", true, true},  {-2, "network_error_-2", "network_retry", true, true},
        {1, "network_error_0", "network_retry", true, true},   {7, "network_error_0", "network_retry", true, true},
        {28, "network_error_0", "network_retry", true, true},  {40, "network_error_0", "network_retry", true, true},
        {9, "network_error_9", "network_retry", false, false}, {41, "network_error_41", "network_retry", false, false},
        {399, "network_error_399", "network_retry", false, false},
        {400, "network_error_400", "network_retry", true, true}, {406, "popup36", "button24", true, true},
        {407, "network_error_407", "network_retry", false, false},
        {503, "network_error_503", "network_retry", false, false},
        {800, "network_error_800", "network_retry", true, true}, {808, "network_error_808", "button04", false, false},
        {813, "network_error_813", "network_retry", true, true}, {826, "network_error_826", "network_retry", true, true},
        {900, "network_error_900", "network_retry", false, false},
        {901, "network_error_901", "network_retry", true, true}, {906, "network_error_906", "network_retry", true, true},
        {907, "network_error_907", "network_retry", false, false},
    };
    for (const Row& row : rows) {
        // tryBegin must succeed again in each round, so the previous round has to leave the batch
        // state free.
        finishWith(row.code);
        NetworkUpdater::getInstance()->update();
        SimpleDialogLayer* d = dialog();
        // An ASSERT, because the checks below would otherwise go through a null pointer.
        ASSERT_NE(d, nullptr) << row.code;
        EXPECT_EQ(d->getParent(), scene) << row.code;
        EXPECT_EQ(d->getType(), 5);
        EXPECT_EQ(d->getTitle(), "");
        EXPECT_EQ(d->getMessage(), std::string("text:") + row.text) << row.code;
        EXPECT_EQ(d->getButtonText(), std::string("text:") + row.button) << row.code;
        EXPECT_EQ(d->hasConfirmAction(), row.ok) << row.code;
        EXPECT_EQ(d->hasCancelAction(), row.close) << row.code;
        // No frame has run since the dialog was made, so it still has the scale its opening
        // animation starts from.
        EXPECT_FLOAT_EQ(d->getScale(), 0.66f);
        // Without this the next round could be looking at the dialog of the previous code.
        NetworkUpdater::getInstance()->clearErrorDialog();
    }
    // Once its opening animation has run, the dialog covers the screen from the lower left corner.
    finishWith(7);
    NetworkUpdater::getInstance()->update();
    app->run(30);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_FLOAT_EQ(dialog()->getScale(), 1.0f);
    EXPECT_EQ(dialog()->getBoundingBox().origin, engine::Point(0, 0));
    EXPECT_EQ(dialog()->getBoundingBox().size, engine::Size(614, 1024));
    // The two codes exempt from dialogs; the next test shows what happens to them instead.
    EXPECT_FALSE(NetworkErrorDialogRule::showsDialog(408));
    EXPECT_FALSE(NetworkErrorDialogRule::showsDialog(806));
}

TEST_F(SessionDriverTest, ExemptCodesRunTheCallbacksWhichSeeTheirOwnCode) {
    for (int code : {408, 806}) {
        // The code sits on the command's own result while the batch itself reports 0. `events` is
        // not cleared between the rounds, so it ends with four entries.
        server->enqueueScripted({R"({"errno":0,"results":[{"cmd":"getGift","errno":)" + std::to_string(code) + "}]}"});
        sendWithFinal(giftCmd());
        pump();
        EXPECT_EQ(dialog(), nullptr);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"cb getGift 408", "final", "cb getGift 806", "final"}));
}

TEST_F(SessionDriverTest, RetrySendsTheSameBatchWithAFreshKeyAndTheFinalCallbackRunsAfterIt) {
    server->enqueueScripted({R"({"errno":400,"results":[]})"});
    server->enqueueScripted({kGiftAnswer});
    sendWithFinal(giftCmd());
    pump();
    ASSERT_NE(dialog(), nullptr);
    // A failed batch runs neither the command's callback nor the final one; both wait for the
    // outcome of the retry.
    EXPECT_TRUE(events.empty());
    // The back key does nothing on a retry dialog.
    EXPECT_TRUE(dialog()->onKeyBackClicked());
    ASSERT_NE(dialog(), nullptr);
    dialog()->okBtnCallback(nullptr);
    // The dialog goes as soon as the button is pressed, before the repeated batch is answered.
    EXPECT_EQ(dialog(), nullptr);
    pump();
    EXPECT_EQ(events, (std::vector<std::string>{"cb getGift 0", "final"}));
    const auto requests = server->recordedRequests();
    ASSERT_EQ(requests.size(), 2u);
    const auto first = nlohmann::json::parse(requests[0].body);
    const auto second = nlohmann::json::parse(requests[1].body);
    EXPECT_EQ(first["cmds"], second["cmds"]);
    // The commands are repeated unchanged, but the envelope around them is built anew, so its key
    // differs.
    EXPECT_NE(first["key"], second["key"]);
}

TEST_F(SessionDriverTest, BatchLevel406RelogsInWithAnEmptyProfile) {
    // Set to a visible value so that the emptied session id further down proves the reset.
    Player::getInstance()->setSessionId("stale");
    engine::Scene* loginScene = nullptr;
    // The factory supplies the scene to change to; keeping the pointer lets the test recognise
    // that scene later.
    NetworkUpdater::getInstance()->setLoginSceneFactory([&] {
        loginScene = engine::Scene::create();
        return loginScene;
    });
    server->enqueueScripted({R"({"errno":406,"error":"session missing or unknown","results":[]})"});
    sendWithFinal(giftCmd());
    pump();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getMessage(), "text:popup36");
    EXPECT_TRUE(dialog()->onKeyBackClicked());  // "button24": the back key is ignored
    dialog()->okBtnCallback(nullptr);
    EXPECT_EQ(Player::getInstance()->getSessionId(), "");
    // The batch is dropped rather than retried: neither its commands nor its final callback may
    // survive into the new login.
    EXPECT_FALSE(NetworkUpdater::getInstance()->hasFinalCallBack());
    EXPECT_TRUE(CmdSender::getInstance()->getPending().empty());
    ASSERT_NE(loginScene, nullptr);
    // The new scene takes over in the director's loop, so one frame has to run before it can be
    // the running scene.
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), loginScene);
    EXPECT_TRUE(events.empty());
}

TEST_F(SessionDriverTest, ClosingADialogWithoutRetryForgetsTheBatchAndItsFinalCallback) {
    server->enqueueScripted({R"({"errno":808,"results":[]})"});
    sendWithFinal(giftCmd());
    // Switched on so that the check below shows that closing the dialog also clears this request.
    NetworkUpdater::getInstance()->setKeepWaitingPane();
    pump();
    ASSERT_NE(dialog(), nullptr);
    dialog()->okBtnCallback(nullptr);  // "button04": just closes
    EXPECT_FALSE(NetworkUpdater::getInstance()->hasFinalCallBack());
    EXPECT_FALSE(NetworkUpdater::getInstance()->getKeepWaitingPane());
    EXPECT_TRUE(CmdSender::getInstance()->getPending().empty());
    // Code 808 has no confirm action, and its button closes the dialog without ending the
    // application.
    EXPECT_FALSE(engine::Director::getInstance()->isEndRequested());

    // A later successful batch runs only its own callbacks.
    server->enqueueScripted({kGiftAnswer});
    // No final callback is registered this time, so a "final" among the events could only be left
    // over from the batch that was closed.
    ASSERT_TRUE(CmdSender::getInstance()->sendCommands(1, giftCmd()));
    pump();
    EXPECT_EQ(events, (std::vector<std::string>{"cb getGift 0"}));
}

TEST_F(SessionDriverTest, ClosingARetryDialogEndsTheApplication) {
    finishWith(7);
    NetworkUpdater::getInstance()->update();
    ASSERT_NE(dialog(), nullptr);
    // Code 7 gives a dialog with both actions: confirming would retry, closing requests the end of
    // the application.
    dialog()->closeBtnCallback(nullptr);
    EXPECT_TRUE(engine::Director::getInstance()->isEndRequested());
}

TEST_F(SessionDriverTest, DialogWithoutActionsEndsTheApplicationOnlyForTheFatalTexts) {
    // Like 808, code 503 has neither a confirm nor a cancel action, yet pressing its button ends
    // the application.
    finishWith(503);
    NetworkUpdater::getInstance()->update();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getMessage(), NetDialogHooks::localize("network_error_503"));
    dialog()->okBtnCallback(nullptr);
    EXPECT_TRUE(engine::Director::getInstance()->isEndRequested());
}

TEST_F(SessionDriverTest, KeptPaneStaysUntilTheFollowUpBatchIsHandled) {
    server->enqueueScripted({kGiftAnswer});
    server->enqueueScripted({kGiftAnswer});
    // Requested before the send and valid for a single batch: the pane outlives the first answer
    // and goes with the second, for which nothing is requested.
    NetworkUpdater::getInstance()->setKeepWaitingPane();
    receiver()->onFinalHook = [&] {
        // "final" is logged before the hook runs, so two entries mean that the first batch is
        // complete. Sending from here works because the channel is already free when the final
        // callback is called.
        if (events.size() == 2) {
            ASSERT_TRUE(CmdSender::getInstance()->sendCommands(1, giftCmd()));
        }
    };
    sendWithFinal(giftCmd());
    engine::Node* pane = NetworkUpdater::getInstance()->getWaitingPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->getParent(), scene);
    EXPECT_EQ(pane->getZOrder(), 99999);
    pump();
    // The same pointer as before: the pane was kept, not removed and created again for the second
    // batch.
    EXPECT_EQ(NetworkUpdater::getInstance()->getWaitingPane(), pane);
    pump();
    EXPECT_EQ(NetworkUpdater::getInstance()->getWaitingPane(), nullptr);
    // The follow-up batch has no final callback of its own, so three entries are expected and not
    // four.
    EXPECT_EQ(events, (std::vector<std::string>{"cb getGift 0", "final", "cb getGift 0"}));
}

TEST_F(SessionDriverTest, ATargetClosedDuringTheExchangeStaysAliveUntilItsCallbackRan) {
    bool alive = true;
    // The receiver clears this flag when it is destroyed, which lets the test follow its lifetime
    // without touching the object.
    receiver()->alive = &alive;
    server->enqueueScripted({kGiftAnswer});
    sendWithFinal(giftCmd());
    recv->removeFromParent();  // the screen goes away while the batch is in flight
    // Draining the pool carries out releases that are still pending. Otherwise the receiver could
    // seem alive merely because the pool held it.
    engine::AutoreleasePool::getInstance().drain();
    // The scene no longer holds the receiver, so the fixture's pointer would dangle after the
    // batch.
    recv = nullptr;
    EXPECT_TRUE(alive);
    pump();
    EXPECT_EQ(events, (std::vector<std::string>{"cb getGift 0", "final"}));
    EXPECT_FALSE(alive) << "released once nothing needs it";
}

TEST_F(SessionDriverTest, CommandsWithoutCallbackAreFreedAfterTheirBatch) {
    server->enqueueScripted({kGiftAnswer});
    // No target is set, so the answer must be handled and the command leave the pending list
    // without a callback to run.
    ASSERT_TRUE(CmdSender::getInstance()->sendCommands(1, CmdSender::getInstance()->getGetGiftCmd()));
    pump();
    EXPECT_TRUE(CmdSender::getInstance()->getPending().empty());
}

}  // namespace

namespace {

TEST_F(SessionDriverTest, WaitingPaneTakesEveryTouch) {
    std::vector<std::string> pressed;
    UILayer* screen = UILayer::create();
    engine::MenuItem* button = engine::MenuItem::create([&](engine::Ref*) { pressed.push_back("button"); });
    // With its anchor in the corner and this size the button covers the whole screen, so the tap
    // at (300, 500) hits it unless something above takes the touch.
    button->setContentSize(engine::Size(614, 1024));
    button->setAnchorPoint(engine::Point(0, 0));
    screen->addChild(button);
    screen->setAnchorPoint(engine::Point(0, 0));
    screen->registerMenuItem(button);
    scene->addChild(screen);
    auto tap = [&] {
        const intptr_t ids[] = {1};
        const float xs[] = {300}, ys[] = {500};
        // Begin and end at one point make a tap, and the frame after it lets the button react. The
        // expected counts are 1 without the pane, still 1 with it, and 2 once it is gone.
        app->getView()->handleTouchesBegin(1, ids, xs, ys);
        app->getView()->handleTouchesEnd(1, ids, xs, ys);
        app->run(1);
    };
    tap();
    ASSERT_EQ(pressed.size(), 1u) << "the button works without a pane";
    NetworkUpdater::getInstance()->createWaitingPane();
    ASSERT_NE(NetworkUpdater::getInstance()->getWaitingPane(), nullptr);
    tap();
    EXPECT_EQ(pressed.size(), 1u) << "the pane swallowed the touch";
    NetworkUpdater::getInstance()->removeWaitingPane();
    tap();
    EXPECT_EQ(pressed.size(), 2u);
    // The button's callback refers to the local `pressed`, so the screen should not stay on the
    // scene after the test.
    screen->removeFromParent();
}

}  // namespace
