// Two server processes on one PostgreSQL database, 16 clients racing for what may be had only once.
#ifdef BUBBLE_SERVER_PROGRAM

#include "ServerFixture.h"
#include "ServerProcess.h"
#include "server/ServerCalendar.h"

#include <functional>
#include <thread>
#include <vector>

namespace {
using json = nlohmann::json;

// The in-process server and a bubble-server program share the test's database; both run on the same fixed
// clock (the program's through "/_test/clock", which the store keeps).
class StoreRaceTest : public ServerFixture {
protected:
    static constexpr int CLIENTS = 16;

    StoreBackend backend() const override { return StoreBackend::Postgres; }

    void SetUp() override {
        ServerFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        other = ServerProcess::start({"--db", pgDatabase, "--scripted"});
        ASSERT_GT(other.pid, 0) << "second server process did not start";
        setClocks(NOW);
    }

    void TearDown() override {
        other.stop();
        ServerFixture::TearDown();
    }

    void setClocks(std::int64_t t) {
        now = t;
        const std::string body = json{{"now", t}}.dump();
        ASSERT_EQ(request(url("/_test/clock", other.port), &body).status, 200);
    }

    // Runs `cmd(i)` as `who(i)` for every client at once, half of them on each server; the results in client
    // order.
    std::vector<json> race(const std::function<const Player&(int)>& who, const std::function<json(int)>& cmd) {
        std::vector<json> results(CLIENTS);
        std::vector<std::thread> threads;
        std::atomic<int> ready{0};
        for (int i = 0; i < CLIENTS; ++i) {
            threads.emplace_back([&, i] {
                const Player& p = who(i);
                const json c = cmd(i);
                ++ready;
                while (ready.load() < CLIENTS) std::this_thread::yield();
                const json answer = batchOn(i % 2 ? other.port : port, p.id, p.session, json::array({c}));
                results[std::size_t(i)] = answer.value("errno", -1) == 0 ? answer["results"][0] : answer;
            });
        }
        for (auto& t : threads) t.join();
        return results;
    }

    static int count(const std::vector<json>& results, const char* key, const json& value) {
        int n = 0;
        for (const json& r : results) n += r.value(key, json()) == value ? 1 : 0;
        return n;
    }

    static void expectOnceThenRefused(const std::vector<json>& results, const char* what) {
        EXPECT_EQ(count(results, "errno", 0), 1) << what;
        EXPECT_EQ(count(results, "errno", 806), CLIENTS - 1) << what;
    }

    static json receipt(const std::string& token) { return signedPurchase("diamond20", token); }

    ServerProcess other;
};

TEST_F(StoreRaceTest, APurchaseTokenIsCreditedOnce) {
    std::vector<Player> players;
    for (int i = 0; i < CLIENTS; ++i) players.push_back(newPlayer());
    // One token delivered by every player: one credit, the others refused.
    const auto byOthers = race([&](int i) -> const Player& { return players[std::size_t(i)]; },
                               [](int) { return receipt("token-shared"); });
    expectOnceThenRefused(byOthers, "one token, many players");
    // One token delivered again and again by its owner: credited once, the replays refused.
    const auto byOwner = race([&](int) -> const Player& { return players[0]; }, [](int) { return receipt("token-own"); });
    expectOnceThenRefused(byOwner, "one token, delivered again");

    std::int64_t total = 0;
    for (const Player& p : players) total += call(p, {{"cmd", "getPlayerInfo"}})["crystal"].get<std::int64_t>();
    EXPECT_EQ(total, CLIENTS * 10 + 20 + 20);
    for (const json& r : byOwner) {
        if (r.contains("PurchaseData")) {
            EXPECT_EQ(r["PurchaseData"]["token"], "token-own");
        }
    }
}

TEST_F(StoreRaceTest, AHeartIsSentOnceADayAndAGiftAcceptedOnce) {
    const Player a = newPlayer(), b = newPlayer();
    befriend(a, b);
    expectOnceThenRefused(race([&](int) -> const Player& { return a; },
                               [&](int) { return json{{"cmd", "sendGift"}, {"receiver", b.id}, {"g_type", "honey"}, {"amount", 1}}; }),
                          "heart");
    const json gifts = call(b, {{"cmd", "getGift"}})["data"];
    ASSERT_EQ(gifts.size(), 1u) << gifts.dump();
    const std::string gid = gifts[0]["gid"];
    expectOnceThenRefused(race([&](int) -> const Player& { return b; },
                               [&](int) { return json{{"cmd", "receiveGift"}, {"gid", gid}}; }),
                          "gift");
    EXPECT_EQ(call(b, {{"cmd", "getPlayerInfo"}})["honey"], 5 + 1);
}

TEST_F(StoreRaceTest, DailyAndWeeklyRewardsArePaidOnce) {
    const Player p = newPlayer();
    const auto daily = race([&](int) -> const Player& { return p; }, [](int i) {
        return json{{"cmd", "getDailyLoginReward"}, {"deviceid", ""}, {"money", 6000 + i}, {"crystal", 10},
                    {"login_day", 1}, {"login_time", NOW}};
    });
    EXPECT_EQ(count(daily, "isPicked", "false"), 1);
    EXPECT_EQ(count(daily, "isPicked", "true"), CLIENTS - 1);
    // The stored balance is the one of the single batch that collected.
    const json info = call(p, {{"cmd", "getPlayerInfo"}});
    int collected = -1;
    for (int i = 0; i < CLIENTS; ++i) {
        if (daily[std::size_t(i)].value("isPicked", "") == "false") collected = i;
    }
    EXPECT_EQ(info["money"], 6000 + collected);

    // A score last week: the weekly reward (first place, 10 diamonds) arrives once as a gift.
    setClocks(NOW - ServerCalendar::WEEK);
    call(p, upload(900));
    setClocks(NOW);
    const auto weekly = race([&](int) -> const Player& { return p; }, [](int) { return json{{"cmd", "getLastWeekRank"}}; });
    EXPECT_EQ(count(weekly, "rank", 1), CLIENTS);
    const json gifts = call(p, {{"cmd", "getGift"}})["data"];
    ASSERT_EQ(gifts.size(), 1u) << gifts.dump();
    EXPECT_EQ(gifts[0]["sender"], "111111111");
    EXPECT_EQ(gifts[0]["amount"], 10);
}

TEST_F(StoreRaceTest, BalancesNeverGoBelowZeroAndAddUp) {
    const Player p = newPlayer();  // 10 diamonds, 5 hearts
    // Hearts for 5 diamonds each: two packs can be paid, never more.
    const auto buys = race([&](int) -> const Player& { return p; }, [](int) { return json{{"cmd", "buyBee"}, {"goods_id", 0}}; });
    EXPECT_EQ(count(buys, "errno", 0), 2);
    EXPECT_EQ(count(buys, "errno", 806), CLIENTS - 2);
    const json info = call(p, {{"cmd", "getPlayerInfo"}});
    EXPECT_EQ(info["crystal"], 0);
    EXPECT_EQ(info["honey"], 5 + 2 * 5);
    for (const json& r : buys) {
        if (r.value("errno", -1) == 0) {
            EXPECT_GE(r["crystal"].get<int>(), 0);
        }
    }
}
TEST_F(StoreRaceTest, TwoProcessesStartingTogetherSeedTheDemoOnce) {
    ServerProcess a = ServerProcess::spawn({"--db", pgDatabase, "--demo", "--port", "0", "--stats-port", "0"});
    ServerProcess b = ServerProcess::spawn({"--db", pgDatabase, "--demo", "--port", "0", "--stats-port", "0"});
    int portA = 0, portB = 0, stats = 0;
    ASSERT_EQ(std::sscanf(ServerProcess::readLine(a.out).c_str(), "listening on 127.0.0.1:%d stats %d", &portA, &stats), 2);
    ASSERT_EQ(std::sscanf(ServerProcess::readLine(b.out).c_str(), "listening on 127.0.0.1:%d stats %d", &portB, &stats), 2);
    // A new player is welcomed by four of the five demo players: one population, not two.
    const json reg = batchOn(portB, "", "", json::array({{{"cmd", "register"}, {"reg_type", "local"}}}));
    Player p;
    p.id = reg["results"][0].value("Player ID", "");
    p.session = batchOn(portB, p.id, "", json::array({loginCmd(reg["results"][0].value("Password", ""))}))["results"][0].value("sessionid", "");
    const json friends = batchOn(portA, p.id, p.session, json::array({{{"cmd", "getFriends"}}}));
    EXPECT_EQ(friends["results"][0]["data"].size(), 4u) << friends.dump();
    EXPECT_EQ(PgTestCluster::number(pgDatabase, "SELECT COUNT(*) FROM demo_accounts"), 5);
    EXPECT_EQ(a.stop(), 0);
    EXPECT_EQ(b.stop(), 0);
}
}  // namespace

#endif
