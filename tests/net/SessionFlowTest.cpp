/*
 * Plays a player's session against the reference server, which keeps its state between batches.
 * Register, login, read, upload and read follow one another, and the order matters because the
 * results are stored in the Player singleton and feed the commands after them. The same course is
 * then run through NetDevCheck, first without an account and then with the stored one.
 */
#include <string>
#include <vector>

#include "ReceiverFixture.h"

namespace {

// A whole session against the stateful server: register, log in, read the profile, upload results, read again.
class SessionFlowTest : public ReceiverFixture {
protected:
    void SetUp() override {
        ReceiverFixture::SetUp();
        // exchange() below uses `recv` directly, so the receiver has to exist before the first
        // command.
        receiver();
    }
    // Sends one command whose callback runs `apply` on success, and hands the answer to the frame loop.
    template <class C, class F>
    void exchange(C* cmd, F apply) {
        recv->onCmdHook = [apply](Cmd* c) {
            // The hook gets the command that was sent, which makes the cast back to C valid.
            // `apply` is skipped on an error, leaving the caller's variables at their starting
            // values.
            if (c->getOutput()->isOk()) apply(static_cast<C*>(c));
        };
        cmd->setCallBackParams(recv, &NetReceiver::onCmd);
        ASSERT_TRUE(CmdSender::getInstance()->sendCommands(1, cmd));
        pump();
        // A dialog means that the batch itself failed, and the error number then appears in the
        // test output. The ASSERT ends this helper, not the test around it.
        ASSERT_EQ(NetworkUpdater::getInstance()->getErrorDialog(), nullptr)
            << "error " << RespHandler::getInstance()->getLastErrorNO();
    }
};

TEST_F(SessionFlowTest, RegisterLoginReadUploadRead) {
    CmdSender* s = CmdSender::getInstance();
    Player* p = Player::getInstance();
    ASSERT_EQ(p->getPlayerUserId(), "");

    // The id and password the server hands out must be stored, since the login call below is not
    // given them.
    exchange(s->getRegisterCmd(Player::REGISTER_TYPE_DEFAULT, p->getPassword()), [p](RegisterCmd* c) {
        p->setPlayerUserId(c->getOutput()->playerId);
        p->setPassword(c->getOutput()->password);
    });
    ASSERT_FALSE(p->getPlayerUserId().empty());
    ASSERT_FALSE(p->getPassword().empty());

    std::string loginName;
    exchange(s->getLoginCmd("", "19"), [&](LoginCmd* c) {
        // From here on the envelopes carry this session id, which the last request is checked for.
        p->setSessionId(c->getOutput()->session.sessionId);
        loginName = c->getOutput()->playerInfo.id;
    });
    ASSERT_FALSE(p->getSessionId().empty());
    EXPECT_EQ(loginName, p->getPlayerUserId());

    GetPlayerInfoCmdOutput before;
    // Copied, because the output belongs to the command and the values are needed after its batch
    // is done.
    exchange(s->getGetPlayerInfoCmd(), [&](GetPlayerInfoCmd* c) { before = *c->getOutput(); });
    EXPECT_EQ(before.id, p->getPlayerUserId());

    // Relative to what was read, so the test does not depend on a new account's starting amounts:
    // 500 would become 750.
    p->setRecMoney(before.money + 250);
    p->setRecCrystal(before.crystal + 3);
    p->setRecLevel(4);
    p->setRecExp(321);
    p->setLastScore(5000);
    p->setHighestScore(7000);
    // Starts below the smallest valid rank, so a callback that did not run fails the check.
    int ownRank = -1;
    exchange(s->getUploadPlayerInfoCmd(), [&](UploadPlayerInfoCmd* c) { ownRank = c->getOutput()->ownerRank; });
    EXPECT_GE(ownRank, 1);

    GetPlayerInfoCmdOutput after;
    exchange(s->getGetPlayerInfoCmd(), [&](GetPlayerInfoCmd* c) { after = *c->getOutput(); });
    EXPECT_EQ(after.money, before.money + 250);
    EXPECT_EQ(after.crystal, before.crystal + 3);
    EXPECT_EQ(after.level, 4);
    EXPECT_EQ(after.experience, 321);
    EXPECT_EQ(after.lastScore, 5000);
    EXPECT_EQ(after.highestScore, 7000);
    // Five exchanges with one callback each; no final callback is registered in this test.
    EXPECT_EQ(events.size(), 5u);

    // The batches carried the account in their envelopes, and no secret reached the log.
    const auto requests = server->recordedRequests();
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(nlohmann::json::parse(requests[4].body)["sessionid"], p->getSessionId());
    EXPECT_EQ(nlohmann::json::parse(requests[4].body)["userid"], p->getPlayerUserId());
    const std::string log = allLog();
    // The secrets were asserted non-empty above. An empty string would be found at position 0 and
    // fail here.
    EXPECT_EQ(log.find(p->getPassword()), std::string::npos);
    EXPECT_EQ(log.find(p->getSessionId()), std::string::npos);
}

}  // namespace

#include <sstream>

#include "Classes/Net/NetDevCheck.h"

namespace {

TEST_F(SessionFlowTest, DevelopmentCheckRegistersLogsInAndPrintsTheProfile) {
    std::ostringstream out;
    EXPECT_EQ(NetDevCheck::run(endpoint(), out), 0) << out.str();
    EXPECT_NE(out.str().find("registered: user "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("profile: id " + Player::getInstance()->getPlayerUserId()), std::string::npos)
        << out.str();
    // A second run logs the stored account in without registering again.
    std::ostringstream again;
    // The account stays in Player after the first run, so the check goes straight to the login.
    EXPECT_EQ(NetDevCheck::run(endpoint(), again), 0) << again.str();
    EXPECT_EQ(again.str().find("registered"), std::string::npos);

    std::ostringstream down;
    // The account is still stored, so the refused connection shows up as a failed login and not as
    // a failed registration.
    EXPECT_NE(NetDevCheck::run(deadEndpoint(), down), 0);
    EXPECT_NE(down.str().find("login failed: error 7 (Couldn't connect to server)"), std::string::npos) << down.str();
}

}  // namespace
