// A session the player left unused for longer than the server's idle time: the next batch is answered 406, the
// relogin dialog takes the player back to the loading scene, and a new login plays on.
#include <atomic>
#include <string>

#include "net/ReceiverFixture.h"

namespace {

// Plays one long session against the in-process server, whose clock the test owns. An exchange
// registers and logs in, the clock then jumps past the idle limit, and the next batch comes back
// as an error that opens the dialog. Confirming it runs the scene factory, after which the same
// account logs in again.
class SessionExpiryTest : public ReceiverFixture {
protected:
    void SetUp() override {
        ReceiverFixture::SetUp();
        // The server asks this lambda for its time, so adding to serverNow ages a session without
        // waiting. It is installed before the first login, which puts the session's start on the
        // same clock.
        server->setClock([this] { return serverNow.load(); });
        receiver();
    }
    void TearDown() override {
        // The factory set in the test captures a local variable by reference, so it must not
        // outlive the test body into another test.
        NetworkUpdater::getInstance()->setLoginSceneFactory(nullptr);
        ReceiverFixture::TearDown();
    }
    void login() {
        Player* p = Player::getInstance();
        exchange(CmdSender::getInstance()->getLoginCmd("", "19"),
                 [p](Cmd* c) { p->setSessionId(static_cast<LoginCmd*>(c)->getOutput()->session.sessionId); });
    }

    std::atomic<int64_t> serverNow{1'700'000'000};
};

TEST_F(SessionExpiryTest, AnExpiredSessionLeadsThroughTheReloginDialogToANewSession) {
    Player* p = Player::getInstance();
    exchange(CmdSender::getInstance()->getRegisterCmd("local", ""), [p](Cmd* c) {
        p->setPlayerUserId(static_cast<RegisterCmd*>(c)->getOutput()->playerId);
        p->setPassword(static_cast<RegisterCmd*>(c)->getOutput()->password);
    });
    login();
    const std::string firstSession = p->getSessionId();
    ASSERT_FALSE(firstSession.empty());

    // One second beyond the idle limit of default options, so the session is past the limit and
    // not exactly on it.
    serverNow += GameServerOptions().sessionIdleSeconds + 1;
    engine::Scene* loginScene = nullptr;
    NetworkUpdater::getInstance()->setLoginSceneFactory([&] {
        loginScene = engine::Scene::create();
        return loginScene;
    });
    Cmd* gifts = CmdSender::getInstance()->getGetGiftCmd();
    gifts->setCallBackParams(recv, &NetReceiver::onCmd);
    ASSERT_TRUE(CmdSender::getInstance()->sendCommands(1, gifts));
    pump();
    SimpleDialogLayer* dialog = NetworkUpdater::getInstance()->getErrorDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(RespHandler::getInstance()->getLastErrorNO(), 406);
    EXPECT_EQ(dialog->getMessage(), "text:popup36");
    dialog->okBtnCallback(nullptr);
    // One frame runs between the button and the checks, so that a scene change asked for by the
    // callback can take effect.
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    ASSERT_NE(loginScene, nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), loginScene);
    EXPECT_EQ(p->getSessionId(), "");

    // The loading scene logs in again with the stored account.
    scene = loginScene;
    recv = nullptr;
    receiver();
    login();
    EXPECT_FALSE(p->getSessionId().empty());
    EXPECT_NE(p->getSessionId(), firstSession);
    // Clears what the first batch left, so the comparison below sees the second gift command
    // alone.
    events.clear();
    Cmd* again = CmdSender::getInstance()->getGetGiftCmd();
    again->setCallBackParams(recv, &NetReceiver::onCmd);
    ASSERT_TRUE(CmdSender::getInstance()->sendCommands(1, again));
    pump();
    EXPECT_EQ(events, std::vector<std::string>{"cb getGift 0"});
}

}  // namespace
