// The endpoint setters: the host-name endpoint, its fallback and the endpoint in use change together, a batch
// already sent keeps its endpoint, and a new endpoint replaces a fallback switch made earlier.
#include <gtest/gtest.h>

#include "Classes/Net/CmdSender.h"
#include "Classes/Net/NetworkUpdater.h"
#include "Classes/Net/RespHandler.h"
#include "ServerFixture.h"

namespace {

// The server's answer to a ping without a session: proof that the batch reached it.
constexpr int kAnsweredWithoutSession = 406;

class EndpointTest : public ServerFixture {
protected:
    // One "ping" without a callback; the session driver deletes it when the batch is answered.
    void sendPing() {
        PingCmd* cmd = CmdSender::getInstance()->getPingCmd();
        if (!CmdSender::getInstance()->sendCommands(1, cmd)) {
            delete cmd;
            FAIL() << "batch refused";
        }
    }
    static std::string endpoints() {
        return CmdSender::ONLINE_SERVER_URL + " | " + CmdSender::getFallbackEndpoint() + " | " +
               CmdSender::USED_SERVER_URL.get();
    }
};

TEST_F(EndpointTest, SetsAllThreeAndRefusesAnEmptyOne) {
    const std::string url = "http://192.0.2.1:9/bubble/index.php";
    ASSERT_TRUE(CmdSender::setServerEndpoint(url));
    EXPECT_EQ(endpoints(), url + " | " + url + " | " + url);

    EXPECT_FALSE(CmdSender::setServerEndpoint(""));
    EXPECT_FALSE(CmdSender::setServerEndpoints(url, ""));
    EXPECT_FALSE(CmdSender::setServerEndpoints("", url));
    EXPECT_EQ(endpoints(), url + " | " + url + " | " + url) << "a refused change leaves everything as it was";

    ASSERT_TRUE(CmdSender::setServerEndpoints("a:1/p", "b:2/p"));
    EXPECT_EQ(endpoints(), "a:1/p | b:2/p | a:1/p");
}

TEST_F(EndpointTest, ABatchAlreadySentKeepsItsEndpoint) {
    ASSERT_TRUE(CmdSender::setServerEndpoint(endpoint()));
    sendPing();
    // Changed while the batch may still be on its way: it was addressed when it was sent.
    ASSERT_TRUE(CmdSender::setServerEndpoint(deadEndpoint()));
    pump();
    EXPECT_EQ(RespHandler::getInstance()->getLastErrorNO(), kAnsweredWithoutSession);
    EXPECT_EQ(server->recordedRequests().size(), 1u);
}

TEST_F(EndpointTest, ANewEndpointReplacesAnEarlierSwitchToTheFallback) {
    const std::string dead = deadEndpoint();
    ASSERT_TRUE(CmdSender::setServerEndpoints(dead, endpoint()));
    sendPing();
    pump();
    EXPECT_EQ(RespHandler::getInstance()->getLastErrorNO(), 7);  // couldn't connect
    EXPECT_EQ(CmdSender::USED_SERVER_URL.get(), endpoint()) << "switched to the fallback";
    NetworkUpdater::getInstance()->abandonBatch();
    NetworkUpdater::getInstance()->clearErrorDialog();

    ASSERT_TRUE(CmdSender::setServerEndpoint(dead));
    EXPECT_EQ(endpoints(), dead + " | " + dead + " | " + dead);
    ASSERT_TRUE(CmdSender::setServerEndpoint(endpoint()));
    sendPing();
    pump();
    EXPECT_EQ(RespHandler::getInstance()->getLastErrorNO(), kAnsweredWithoutSession);
    EXPECT_EQ(server->recordedRequests().size(), 1u);
}

}  // namespace
