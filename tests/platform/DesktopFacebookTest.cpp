// The desktop's Facebook login against bubble-server's development identity provider, through the same natives
// and notifications as on the phone, and the token's use in "register" and "bindFacebook".
#include <memory>
#include <string>
#include <vector>

#include "Classes/Platform/DevIdentityLogin.h"
#include "Classes/Platform/FacebookController.h"
#include "Classes/Platform/FacebookUtil.h"
#include "engine/events/NotificationCenter.h"
#include "framework/Bridge/PlatformEvents.h"
#include "net/ReceiverFixture.h"

namespace {

// Runs a login on the bridge's own thread and carries its outcome back through the queued platform
// events. The notifications land in a list in the order they were posted, so a comparison with a
// one-element list checks both the kind and the number.
class DesktopFacebookTest : public ReceiverFixture {
protected:
    void SetUp() override {
        ReceiverFixture::SetUp();
        bridge = std::dynamic_pointer_cast<DesktopBridge>(PlatformBridge::current());
        ASSERT_TRUE(bridge);
        bridge->setIdentityLogin(&DevIdentityLogin::login);
        FacebookUtil::getInstance()->installReceivers();
        controller = FacebookController::getInstance();
        for (const char* name : {FacebookController::NOTIFY_LOGEDIN, FacebookController::NOTIFY_LOGED_FAILED}) {
            // The name is captured by value because the loop variable changes; each observer then
            // records the notification it was registered for.
            engine::NotificationCenter::getInstance()->addObserver(
                receiver(), [this, name](const engine::NotificationObject&) { posted.push_back(name); }, name);
        }
    }
    void TearDown() override {
        // The login thread is joined first, so it cannot report into the events while they are
        // being reset or into a fixture that is being torn down.
        bridge->joinLogin();
        controller->onSessionClosed();
        PlatformEvents::reset();
        ReceiverFixture::TearDown();
    }

    // The screen asks, the stand-in logs in on its thread, the outcome arrives on a later frame.
    void loginAs(const std::string& user) {
        // The user has to be chosen before tryBind, which starts the login that reads it.
        bridge->setFacebookUser(user);
        controller->tryBind();
        // Joining guarantees that the login has finished and its report is queued. The list is
        // still empty then, and the report runs on the test's thread in runQueued.
        bridge->joinLogin();
        EXPECT_TRUE(posted.empty()) << "nothing before the frame loop runs the report";
        PlatformEvents::runQueued();
    }
    // Templated so that the caller gets its concrete command type back. It only sends; the answer
    // arrives when the test pumps.
    template <class C>
    C* send(C* cmd) {
        cmd->setCallBackParams(recv, &NetReceiver::onCmd);
        EXPECT_TRUE(CmdSender::getInstance()->sendCommands(1, cmd));
        return cmd;
    }

    std::shared_ptr<DesktopBridge> bridge;
    FacebookController* controller = nullptr;
    std::vector<std::string> posted;
};

TEST_F(DesktopFacebookTest, ATestUserLogsInAndRegistersWithTheToken) {
    loginAs("dev_carol");
    ASSERT_EQ(posted, std::vector<std::string>{FacebookController::NOTIFY_LOGEDIN});
    const std::string token = FacebookUtil::getInstance()->getToken();
    ASSERT_FALSE(token.empty());

    std::string id, password;
    // Copies the values out during the callback, so the test need not touch the command after it
    // has been answered.
    recv->onCmdHook = [&](Cmd* c) {
        id = static_cast<RegisterCmd*>(c)->getOutput()->playerId;
        password = static_cast<RegisterCmd*>(c)->getOutput()->password;
    };
    send(CmdSender::getInstance()->getRegisterCmd("facebook", token));
    pump();
    EXPECT_EQ(events.back(), "cb register 0");
    EXPECT_FALSE(id.empty());
    // Searches the whole log for the token's text, not just one known message, so a new log line
    // that printed it would fail here too.
    for (const auto& l : logLines) EXPECT_EQ(l.find(token), std::string::npos) << "the token is never logged: " << l;
}

TEST_F(DesktopFacebookTest, ACancelledOrRefusedLoginFails) {
    for (const char* user : {"cancel", "fail", "mallory"}) {
        // loginAs expects an empty list before the queue runs, so the failure recorded for the
        // previous user must be cleared first.
        posted.clear();
        loginAs(user);
        EXPECT_EQ(posted, std::vector<std::string>{FacebookController::NOTIFY_LOGED_FAILED}) << user;
        EXPECT_EQ(FacebookUtil::getInstance()->getToken(), "") << user;
        EXPECT_FALSE(controller->getIsLogedin()) << user;
    }
}

TEST_F(DesktopFacebookTest, AGuestBindsItsAccountWithItsPassword) {
    Player* p = Player::getInstance();
    // One hook serves both answers and tells them apart by type. Binding keeps the player id but
    // returns a password that replaces the stored one, and the login at the end relies on that
    // replacement.
    recv->onCmdHook = [p](Cmd* c) {
        if (auto* r = dynamic_cast<RegisterCmd*>(c)) {
            p->setPlayerUserId(r->getOutput()->playerId);
            p->setPassword(r->getOutput()->password);
        } else if (auto* b = dynamic_cast<BindFacebookCmd*>(c)) {
            EXPECT_EQ(b->getOutput()->playerId, p->getPlayerUserId());
            p->setPassword(b->getOutput()->password);
        }
    };
    send(CmdSender::getInstance()->getRegisterCmd("local", ""));
    pump();
    ASSERT_FALSE(p->getPlayerUserId().empty());

    // As after the settings' Facebook switch: no session, the user id and password kept.
    p->setSessionId("");
    loginAs("dev_dave");
    ASSERT_EQ(posted, std::vector<std::string>{FacebookController::NOTIFY_LOGEDIN});
    send(CmdSender::getInstance()->getBindFacebookCmd(FacebookUtil::getInstance()->getToken()));
    pump();
    EXPECT_EQ(events.back(), "cb bindFacebook 0");
    EXPECT_FALSE(logged(p->getPassword())) << "the password is masked in the log";

    std::string type;
    // Replaces the earlier hook before the login is sent. The static cast holds because the login
    // is the only command answered from here on.
    recv->onCmdHook = [&](Cmd* c) { type = static_cast<LoginCmd*>(c)->getOutput()->session.userType; };
    send(CmdSender::getInstance()->getLoginCmd("", "19"));
    pump();
    EXPECT_EQ(type, "facebook");
}

TEST(DevIdentityLoginTest, TheLoginUrlIsOnTheGameServer) {
    EXPECT_EQ(DevIdentityLogin::loginUrlFor("127.0.0.1:48083/bubble/index.php"), "127.0.0.1:48083/dev/facebook/login");
    EXPECT_EQ(DevIdentityLogin::loginUrlFor("https://game.example:443/bubble/index.php"),
              "https://game.example:443/dev/facebook/login");
    EXPECT_EQ(DevIdentityLogin::loginUrlFor("localhost:1"), "localhost:1/dev/facebook/login");
}

}  // namespace
