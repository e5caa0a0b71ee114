#include "ServerFixture.h"

#include "engine/base/Base64.h"

namespace {
using json = nlohmann::json;

class SocialTest : public EveryBackendTest {
protected:
    static std::vector<std::string> owners(const json& rank) {
        std::vector<std::string> out;
        for (const auto& row : rank["data"]) out.push_back(row["owner"]);
        return out;
    }
};
SERVER_TEST_ON_EVERY_BACKEND(SocialTest);

TEST_P(SocialTest, FriendRequestsBuildTheWeeklyRanking) {
    const Player a = newPlayer(), b = newPlayer(), c = newPlayer();
    EXPECT_EQ(call(a, {{"cmd", "addFriend"}, {"targetid", b.id}})["errno"], 0);
    EXPECT_EQ(call(a, {{"cmd", "addFriend"}, {"targetid", b.id}})["errno"], 806);  // already asked
    EXPECT_EQ(call(b, {{"cmd", "getWeeklyRank"}})["msg_num"], 1);
    const json messages = call(b, {{"cmd", "getMessage"}});
    ASSERT_EQ(messages["data"].size(), 1u);
    const json& m = messages["data"][0];
    EXPECT_EQ(m["sender"], a.id);
    ASSERT_TRUE(m["gid"].is_string());
    EXPECT_EQ(call(b, {{"cmd", "dealFriendRequest"}, {"rno", m["gid"]}, {"action", "accept"}})["errno"], 0);
    EXPECT_EQ(call(b, {{"cmd", "dealFriendRequest"}, {"rno", m["gid"]}, {"action", "accept"}})["errno"], 408);
    EXPECT_EQ(call(b, {{"cmd", "getMessage"}})["data"].size(), 0u);

    // A request already waiting in the other direction is answered by an "addFriend".
    EXPECT_EQ(call(c, {{"cmd", "addFriend"}, {"targetid", a.id}})["errno"], 0);
    EXPECT_EQ(call(a, {{"cmd", "receiveAllFriend"}})["errno"], 0);

    struct Refusal {
        json cmd;
        int errnoExpected;
        const char* why;
    } refusals[] = {
        {{{"cmd", "addFriend"}, {"targetid", b.id}}, 806, "already friends"},
        {{{"cmd", "addFriend"}, {"targetid", a.id}}, 806, "oneself"},
        {{{"cmd", "addFriend"}, {"targetid", "99999999"}}, 408, "unknown player"},
        {{{"cmd", "addFriend"}, {"targetid", 12}}, 422, "id as a number"},
        {{{"cmd", "dealFriendRequest"}, {"rno", "1"}, {"action", "maybe"}}, 422, "unknown action"},
        {{{"cmd", "deleteFriend"}, {"targetid", "99999999"}}, 408, "not a friend"},
    };
    for (const Refusal& r : refusals) EXPECT_EQ(call(a, r.cmd)["errno"], r.errnoExpected) << r.why;

    call(a, upload(500));
    call(b, upload(900));
    call(c, upload(100));
    const json rank = call(a, {{"cmd", "getWeeklyRank"}});
    EXPECT_EQ(owners(rank), (std::vector<std::string>{b.id, a.id, c.id}));
    EXPECT_EQ(rank["time_now"], NOW);
    EXPECT_EQ(rank["time_next"], NEXT_WEEK);
    EXPECT_EQ(rank["show_last_week"], false);
    const json& top = rank["data"][0];
    for (const char* key : {"owner", "week_index", "last_update", "week_score", "highest_score", "owner_name", "pet",
                            "level", "is_send", "pic"})
        EXPECT_TRUE(top.contains(key)) << key;
    EXPECT_EQ(top["week_score"], 900);
    EXPECT_EQ(top["owner_name"], engine::Base64::encode("guest"));
    EXPECT_EQ(top["level"], 3);

    // Climbing from place 2 to place 1 names the friend passed.
    const json up = call(a, upload(1000, {{"rank_num", 2}}));
    EXPECT_EQ(up["owner_rank"], 1);
    EXPECT_EQ(up["next_owner_id"], b.id);
    EXPECT_EQ(up["next_owner_score"], 900);
    EXPECT_EQ(up["next_owner_name"], engine::Base64::encode("guest"));
    EXPECT_EQ(up["next_owner_pic"], 0);

    const json friends = call(a, {{"cmd", "getFriends"}});
    ASSERT_EQ(friends["data"].size(), 2u);
    EXPECT_TRUE(friends["data"][0].contains("higest_score"));

    EXPECT_EQ(call(a, {{"cmd", "deleteFriend"}, {"targetid", c.id}})["errno"], 0);
    EXPECT_EQ(owners(call(a, {{"cmd", "getWeeklyRank"}})), (std::vector<std::string>{a.id, b.id}));
    EXPECT_EQ(owners(call(c, {{"cmd", "getWeeklyRank"}})), (std::vector<std::string>{c.id}));
}

TEST_P(SocialTest, OneHeartADayPerFriend) {
    const Player a = newPlayer(), b = newPlayer(), stranger = newPlayer();
    befriend(a, b);
    const json heart = {{"cmd", "sendGift"}, {"receiver", b.id}, {"g_type", "honey"}, {"amount", 1}};
    EXPECT_EQ(call(a, heart)["errno"], 0);
    EXPECT_EQ(call(a, heart)["errno"], 806);
    const json rank = call(a, {{"cmd", "getWeeklyRank"}});
    for (const auto& row : rank["data"]) EXPECT_EQ(row["is_send"], row["owner"] == b.id ? 1 : 0);

    struct Refusal {
        json cmd;
        int errnoExpected;
        const char* why;
    } refusals[] = {
        {{{"cmd", "sendGift"}, {"receiver", stranger.id}, {"g_type", "honey"}, {"amount", 1}}, 806, "not a friend"},
        {{{"cmd", "sendGift"}, {"receiver", b.id}, {"g_type", "crystal"}, {"amount", 1}}, 422, "players give hearts only"},
        {{{"cmd", "sendGift"}, {"receiver", b.id}, {"g_type", "honey"}, {"amount", 50}}, 422, "one heart"},
        {{{"cmd", "sendGift"}, {"receiver", "99999999"}, {"g_type", "honey"}, {"amount", 1}}, 408, "unknown player"},
    };
    for (const Refusal& r : refusals) EXPECT_EQ(call(a, r.cmd)["errno"], r.errnoExpected) << r.why;

    EXPECT_EQ(call(b, {{"cmd", "getWeeklyRank"}})["gift_num"], 1);
    const json gifts = call(b, {{"cmd", "getGift"}});
    ASSERT_EQ(gifts["data"].size(), 1u);
    const json& g = gifts["data"][0];
    EXPECT_EQ(g["sender"], a.id);
    EXPECT_EQ(g["g_type"], "honey");
    EXPECT_EQ(g["amount"], 1);
    EXPECT_EQ(g["when"], NOW);
    EXPECT_GT(g["when_expire"].get<std::int64_t>(), NOW);
    const json received = call(b, {{"cmd", "receiveGift"}, {"gid", g["gid"]}});
    EXPECT_EQ(received["g_type"], "honey");
    EXPECT_EQ(received["amount"], 1);
    EXPECT_EQ(call(b, {{"cmd", "getPlayerInfo"}})["honey"], 6);
    EXPECT_EQ(call(b, {{"cmd", "receiveGift"}, {"gid", g["gid"]}})["errno"], 806);
    EXPECT_EQ(call(b, {{"cmd", "receiveGift"}, {"gid", "424242"}})["errno"], 408);
    EXPECT_EQ(call(stranger, {{"cmd", "receiveGift"}, {"gid", g["gid"]}})["errno"], 408);

    // The next day the heart can be sent again; the day's mark is cleared.
    now += 86400;
    EXPECT_EQ(call(a, {{"cmd", "getWeeklyRank"}})["data"][1]["is_send"], 0);
    EXPECT_EQ(call(a, heart)["errno"], 0);
    const json all = call(b, {{"cmd", "receiveAllGift"}});
    EXPECT_EQ(all["honey"], 1);
    EXPECT_EQ(all["money"], 0);
    EXPECT_EQ(all["crystal"], 0);
    EXPECT_EQ(call(b, {{"cmd", "getGift"}})["data"].size(), 0u);
}

TEST_P(SocialTest, LastWeekRankingPaysItsRewardOnceAsAGift) {
    const Player a = newPlayer(), b = newPlayer(), idle = newPlayer();
    befriend(a, b);
    call(a, upload(500));
    call(b, upload(900));
    now += 7 * 86400;

    EXPECT_EQ(call(a, {{"cmd", "getWeeklyRank"}})["show_last_week"], true);
    const json last = call(a, {{"cmd", "getLastWeekRank"}});
    ASSERT_EQ(last["data"].size(), 2u);
    EXPECT_EQ(last["data"][0]["owner"], b.id);
    EXPECT_EQ(last["data"][0]["higest_score"], 900);
    EXPECT_EQ(last["rank"], 2);
    EXPECT_EQ(last["g_type"], "crystal");
    EXPECT_EQ(last["amount"], 5);
    EXPECT_EQ(call(a, {{"cmd", "getWeeklyRank"}})["show_last_week"], false);
    EXPECT_EQ(call(a, {{"cmd", "getLastWeekRank"}})["rank"], 2);

    const json gifts = call(a, {{"cmd", "getGift"}});
    ASSERT_EQ(gifts["data"].size(), 1u);
    EXPECT_EQ(gifts["data"][0]["sender"], "111111111");
    EXPECT_EQ(call(a, {{"cmd", "receiveAllGift"}})["crystal"], 5);
    EXPECT_EQ(call(a, {{"cmd", "getPlayerInfo"}})["crystal"], 12 + 5);

    EXPECT_EQ(call(b, {{"cmd", "getLastWeekRank"}})["g_type"], "crystal");
    EXPECT_EQ(call(b, {{"cmd", "getLastWeekRank"}})["amount"], 10);
    EXPECT_EQ(call(idle, {{"cmd", "getWeeklyRank"}})["show_last_week"], false);
    const json none = call(idle, {{"cmd", "getLastWeekRank"}});
    EXPECT_EQ(none["rank"], 0);
    EXPECT_EQ(none["amount"], 0);
    // This week's ranking starts from zero.
    EXPECT_EQ(call(a, {{"cmd", "getWeeklyRank"}})["data"][0]["week_score"], 0);
}

TEST_P(SocialTest, PhotosAreServedAtBothPaths) {
    const Player a = newPlayer(), b = newPlayer();
    befriend(a, b);
    const std::string jpeg("\xFF\xD8\xFF\xE0photo\0bytes\xFF\xD9", 16);
    server->setPhoto(b.id, jpeg);
    for (const std::string& path : {"/photo/" + b.id, "/bubble/index.php/photo/" + b.id}) {
        const Http r = request(url(path), nullptr);
        EXPECT_EQ(r.status, 200) << path;
        EXPECT_EQ(r.body, jpeg) << path;
    }
    EXPECT_EQ(request(url("/photo/" + a.id), nullptr).status, 404);
    EXPECT_EQ(request(url("/photo/..%2F..%2Fetc%2Fpasswd"), nullptr).status, 404);
    const json rank = call(a, {{"cmd", "getWeeklyRank"}});
    for (const auto& row : rank["data"]) EXPECT_EQ(row["pic"], row["owner"] == b.id ? -1 : 0);
}
}  // namespace
