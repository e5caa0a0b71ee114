/*
 * Checks the demo content a server offers when the demo option is on. The first two tests talk to
 * the fixture's server as a new player: one reads the ranking, photos, requests and gifts found on
 * arrival, the other moves the clock a week ahead and follows last week's reward. The last test
 * needs a database file that outlives a server, so it leaves the fixture aside, starts two servers
 * in turn on the same file and then counts the accounts directly in the store.
 */
#include "ServerFixture.h"

#include "server/ServerDemo.h"

#include "server/ServerLog.h"
#include "server/Store.h"

#include <filesystem>
#include <map>

namespace {

class DemoTest : public ServerFixture {
protected:
    void configure(GameServerOptions& options) override {
        options.demo = true;
        options.controlEndpoints = true;
    }
    // The demo account ids by name, read from the weekly ranking of a welcomed player.
    std::map<std::string, std::string> idsByName(const json& rows) const {
        std::map<std::string, std::string> out;
        for (const auto& r : rows) out[r.value("owner_name", "")] = r.value("owner", "");
        return out;
    }
};

// Names travel Base64-encoded.
const char* const MIA = "TWlh", *const LEO = "TGVv", *const AVA = "QXZh", *const NOAH = "Tm9haA==";

TEST_F(DemoTest, ANewPlayerJoinsALivingRankingWithGiftsARequestAndPhotos) {
    const Player p = newPlayer();
    const json rank = call(p, {{"cmd", "getWeeklyRank"}});
    ASSERT_EQ(rank["data"].size(), 5u) << rank.dump();
    auto ids = idsByName(rank["data"]);
    EXPECT_EQ(ids.size(), 5u) << "four friends and the player";
    const std::vector<std::pair<std::string, int>> expected = {{MIA, 48200}, {LEO, 31750}, {AVA, 18900}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rank["data"][i]["owner_name"], expected[i].first) << i;
        EXPECT_EQ(rank["data"][i]["week_score"], expected[i].second) << i;
        EXPECT_EQ(rank["data"][i]["pic"], -1) << "demo photos are served";
    }
    // The new player has no score either, so the two zero rows may come in either order.
    EXPECT_EQ(rank["data"][3]["week_score"], 0) << "one friend without a score this week";
    EXPECT_EQ(rank["gift_num"], 3) << "two hearts and the welcome coins";
    EXPECT_EQ(rank["msg_num"], 1) << "one demo player asks to be a friend";
    EXPECT_EQ(rank["show_last_week"], true) << "the friends played last week";

    const Http photo = request(url("/photo/" + ids[MIA]), nullptr);
    ASSERT_EQ(photo.status, 200);
    ASSERT_GT(photo.body.size(), 4u);
    // A JPEG starts with FF D8 FF and ends with FF D9; the size check above keeps the substr
    // arithmetic in range.
    EXPECT_EQ(photo.body.substr(0, 3), std::string("\xFF\xD8\xFF"));
    EXPECT_EQ(photo.body.substr(photo.body.size() - 2), std::string("\xFF\xD9"));
    EXPECT_EQ(request(url("/photo/" + ids[NOAH]), nullptr).status, 404) << "one friend keeps the placeholder";

    const json messages = call(p, {{"cmd", "getMessage"}});
    ASSERT_EQ(messages["data"].size(), 1u);
    EXPECT_EQ(call(p, {{"cmd", "receiveAllFriend"}})["errno"], 0);
    EXPECT_EQ(call(p, {{"cmd", "getWeeklyRank"}})["data"].size(), 6u) << "the request made a sixth row";
    const json gifts = call(p, {{"cmd", "receiveAllGift"}});
    EXPECT_EQ(gifts["honey"], 2);
    EXPECT_EQ(gifts["money"], ServerDemo::WELCOME_COINS);

    // Last week's order among the friends; the new player had no score and gets no place.
    const json last = call(p, {{"cmd", "getLastWeekRank"}});
    ASSERT_GE(last["data"].size(), 4u);
    EXPECT_EQ(last["data"][0]["owner_name"], MIA);
    // AVA stands above LEO here but below LEO in this week's ranking, so mixing up the two weeks
    // would show.
    EXPECT_EQ(last["data"][1]["owner_name"], AVA);
    EXPECT_EQ(last["data"][2]["owner_name"], LEO);
    EXPECT_EQ(last["rank"], 0);
}

TEST_F(DemoTest, TheDemoIsSeededOnceAndAWeekEndsWhenTheClockIsMoved) {
    const Player p = newPlayer();
    // 60000 beats the best demo score of 48200, which makes this player first once the week is
    // over.
    call(p, upload(60000));
    // The clock endpoint moves the server a week ahead.
    const std::string body = json{{"now", NOW + 7 * 86400}}.dump();
    ASSERT_EQ(request(url("/_test/clock"), &body).status, 200);
    server->setClock(nullptr);  // the endpoint's clock replaces the fixture's from here on
    ASSERT_EQ(request(url("/_test/clock"), &body).status, 200);
    const std::string bad = R"({"now":"soon"})";
    EXPECT_EQ(request(url("/_test/clock"), &bad).status, 400);

    // Read before getLastWeekRank is first called, because the flag is expected to be false after
    // that.
    EXPECT_EQ(call(p, {{"cmd", "getWeeklyRank"}})["show_last_week"], true);
    const json last = call(p, {{"cmd", "getLastWeekRank"}});
    EXPECT_EQ(last["data"][0]["owner"], p.id);
    EXPECT_EQ(last["rank"], 1);
    EXPECT_EQ(last["g_type"], "crystal");
    EXPECT_EQ(last["amount"], 10);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(call(p, {{"cmd", "getLastWeekRank"}})["rank"], 1);
    int rewards = 0;
    const json gifts = call(p, {{"cmd", "getGift"}});
    // Each match adds 1, so the sum counts the crystal gifts from this sender, and repeated asking
    // must leave it at one.
    for (const auto& g : gifts["data"]) rewards += g["sender"] == "111111111" && g["g_type"] == "crystal";
    EXPECT_EQ(rewards, 1) << "paid once however often it is asked";
    EXPECT_EQ(call(p, {{"cmd", "getWeeklyRank"}})["show_last_week"], false);
}

TEST(DemoSeedTest, ASecondStartOnTheSameFileAddsNoAccounts) {
    ServerLog::setQuiet(true);
    char pattern[] = "/tmp/bubble-demo-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    GameServerOptions options;
    options.demo = true;
    options.dbPath = dir + "/demo.db";
    options.statsPort = -1;
    for (int run = 0; run < 2; ++run) {
        // The server is destroyed at the end of each round, so the second one starts on a file
        // that is already filled.
        GameServer server(options);
        ASSERT_GT(server.start(), 0) << server.lastError();
    }
    std::string error;
    std::unique_ptr<Store> store = Store::open(options.dbPath, 1, error);
    ASSERT_TRUE(store) << error;
    {
        Store::Lease db = store->acquire();
        ASSERT_TRUE(db);
        EXPECT_EQ(ServerDemo::accountIds(*db).size(), ServerDemo::members().size());
        auto* s = db->prepare("SELECT COUNT(*) FROM accounts");
        ASSERT_TRUE(s && s->step());
        // Counts the whole table, so accounts that accountIds might leave out would show too.
        EXPECT_EQ(s->columnInt(0), std::int64_t(ServerDemo::members().size()));
        s->reset();
    }
    // The lease ended with the block above; the store is then closed before its directory is
    // deleted.
    store.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
