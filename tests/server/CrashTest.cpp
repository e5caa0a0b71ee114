// A server process killed with SIGKILL in the middle of batches: every answered batch is kept, none is half
// applied, on each backend.
#ifdef BUBBLE_SERVER_PROGRAM

#include "ServerFixture.h"
#include "ServerProcess.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

namespace {
using json = nlohmann::json;

// Runs the server as a separate process so that it can be killed, and keeps its store outside that
// process, so a second server can open what the first left.
class CrashTest : public EveryBackendTest {
protected:
    void SetUp() override {
        EveryBackendTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        if (backend() == StoreBackend::Postgres) {
            store = pgDatabase;
        } else {
            // mkdtemp writes the chosen name over the X's, so the pattern must be a writable
            // array.
            char dir[] = "/tmp/bubble-crash-XXXXXX";
            ASSERT_NE(mkdtemp(dir), nullptr);
            tempDir = dir;
            store = tempDir + "/server.db";
        }
    }

    void TearDown() override {
        // tempDir stays empty on Postgres, where there is no directory to remove.
        if (!tempDir.empty()) std::filesystem::remove_all(tempDir);
        EveryBackendTest::TearDown();
    }

    // One batch of three commands writing the same number four times: two boosters, coins and diamonds.
    static json writes(int k) {
        // All four values carry the same k, so after a restart a difference between them shows a
        // batch applied in part.
        return json::array({{{"cmd", "updateBuffers"}, {"buffers", json::array({{{"buffer_id", 1}, {"buffer_num", k}}})}},
                            {{"cmd", "updateBuffers"}, {"buffers", json::array({{{"buffer_id", 2}, {"buffer_num", k}}})}},
                            {{"cmd", "buyCrystalOrMoney"}, {"money", k}, {"crystal", k}}});
    }

    std::string store, tempDir;
};
SERVER_TEST_ON_EVERY_BACKEND(CrashTest);

TEST_P(CrashTest, AKilledServerKeepsEveryAnsweredBatchWhole) {
    constexpr int CLIENTS = 6;
    ServerProcess first = ServerProcess::start({"--db", store});
    ASSERT_GT(first.pid, 0);
    std::vector<Player> players(CLIENTS);
    for (Player& p : players) {
        const json reg = batchOn(first.port, "", "", json::array({{{"cmd", "register"}, {"reg_type", "local"}}}));
        p.id = reg["results"][0].value("Player ID", "");
        const json login = batchOn(first.port, p.id, "", json::array({loginCmd(reg["results"][0].value("Password", ""))}));
        p.session = login["results"][0].value("sessionid", "");
        ASSERT_FALSE(p.session.empty()) << login.dump();
    }

    // Each client writes 1, 2, 3, … until the server is gone, remembering the last batch answered and sent.
    std::vector<int> answered(CLIENTS, 0), sent(CLIENTS, 0);
    std::vector<std::thread> clients;
    for (int t = 0; t < CLIENTS; ++t) {
        clients.emplace_back([&, t] {
            const Player& p = players[std::size_t(t)];
            for (int k = 1;; ++k) {
                const std::string body =
                    json{{"sessionid", p.session}, {"userid", p.id}, {"cmds", writes(k)}}.dump();
                // Noted before the request goes out, because the server may store a batch and die
                // before answering. If batch 12 is stored but unanswered, answered is 11, sent is
                // 12, and the kept value 12 is still allowed.
                sent[std::size_t(t)] = k;
                const Http r = request(url("/bubble/index.php", first.port), &body, true, 3000);
                // The killed server shows up here as a failed transfer, which ends the otherwise
                // endless loop.
                if (r.code != CURLE_OK) return;
                const json a = json::parse(r.body, nullptr, false);
                if (a.value("errno", -1) != 0) return;
                answered[std::size_t(t)] = k;
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(first.stop(SIGKILL), -1);
    // The threads must be done before answered and sent are read.
    for (auto& c : clients) c.join();

    ServerProcess second = ServerProcess::start({"--db", store});
    ASSERT_GT(second.pid, 0);
    for (int t = 0; t < CLIENTS; ++t) {
        const Player& p = players[std::size_t(t)];
        // Uses the session opened on the first server without a new login, so the session has to
        // outlive the kill too.
        const json a = batchOn(second.port, p.id, p.session, json::array({{{"cmd", "getBuffers"}}, {{"cmd", "getPlayerInfo"}}}));
        ASSERT_EQ(a.value("errno", -1), 0) << a.dump();
        const json& boosters = a["results"][0]["data"];
        const json& info = a["results"][1];
        // Boosters 1 and 2 are the only ones written, hence two rows.
        ASSERT_EQ(boosters.size(), 2u) << boosters.dump();
        const int kept = info["money"].get<int>();
        EXPECT_GT(answered[std::size_t(t)], 0) << "no batch was answered before the kill";
        EXPECT_GE(kept, answered[std::size_t(t)]) << "an answered batch was lost";
        EXPECT_LE(kept, sent[std::size_t(t)]);
        EXPECT_EQ(info["crystal"], kept) << "a batch was applied in part";
        EXPECT_EQ(boosters[0]["buffer_num"], kept) << "a batch was applied in part";
        EXPECT_EQ(boosters[1]["buffer_num"], kept) << "a batch was applied in part";
    }
    EXPECT_EQ(second.stop(SIGTERM), 0);
}
}  // namespace

#endif
