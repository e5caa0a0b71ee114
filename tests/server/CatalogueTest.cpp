/*
 * Sends the server's commands over HTTP and checks the shape of the answers. The table of requests
 * runs top to bottom against one player on one session, so what a command changes is still there
 * for the next, and the order of the rows matters. Each row is judged by its error code and by
 * which members its answer holds, not by their values. The later test sends whole batches, to see
 * that results keep the order of the commands and that a login takes effect midway.
 */
#include "ServerFixture.h"

#include "engine/base/Signature.h"
#include "platform/desktop/bridge/DevStoreSigningKey.h"

namespace {
using json = nlohmann::json;

class CatalogueTest : public EveryBackendTest {};
SERVER_TEST_ON_EVERY_BACKEND(CatalogueTest);

// Every command the client has a builder for is served: a well-formed request gets errno 0 and its fields.
TEST_P(CatalogueTest, EveryCommandIsServed) {
    const Player p = newPlayer(), friendOfP = newPlayer();
    // The friendship is made before the table runs, because the sendGift and deleteFriend rows
    // name this friend.
    befriend(p, friendOfP);
    struct Case {
        json cmd;
        // Members the answer must hold besides the three that the loop checks for every row; an
        // empty list asks for nothing more.
        std::vector<const char*> answerFields;
    } cases[] = {
        {{{"cmd", "getPlayerInfo"}}, {"id", "lv", "exp", "pwd", "name", "money", "crystal", "pet", "type", "honey",
                                      "higest_score", "last_score", "recovery_st", "trigger_time", "trigger_num",
                                      "login_time", "login_day", "pet_1001", "pet_1012", "daily_info"}},
        {{{"cmd", "getTodayActivity"}}, {"activity"}},
        {upload(300), {"owner_rank", "next_owner_id", "next_owner_name", "next_owner_score", "next_owner_pic"}},
        {{{"cmd", "uploadPlayerAllInfo"}, {"lv", 2}, {"exp", 500}, {"money", 100}, {"crystal", 300}, {"pet", 1000},
          {"honey", 5}, {"recovery_st", 1}, {"last_login", 2}, {"last_score", 10}, {"higest_score", 300},
          {"pet_1001", 1}, {"pet_1002", 0}, {"pet_1003", 0}, {"pet_1004", 0}, {"pet_1005", 0}, {"pet_1006", 0},
          {"pet_1007", 0}, {"pet_1008", 0}, {"pet_1009", 0}, {"pet_1010", 0}, {"pet_1011", 0}, {"pet_1012", 0},
          {"dt_3001", 1}},
         {}},
        {{{"cmd", "checkDataVersion"}}, {}},
        {{{"cmd", "changeName"}, {"name", "THVtbw=="}}, {}},
        {{{"cmd", "getPets"}}, {"data"}},
        {{{"cmd", "getPetDetail"}}, {"data"}},
        {{{"cmd", "unlockPet"}, {"pet_type", 30}, {"unlock_type", 1}}, {"pet_type", "level", "money", "crystal"}},
        {{{"cmd", "upgradePet"}, {"pet_type", 1001}, {"unlock_type", 1}}, {"pet_type", "level", "money", "crystal"}},
        {{{"cmd", "getFriends"}}, {"data"}},
        {{{"cmd", "getUnregisterFriends"}}, {"data"}},
        {{{"cmd", "inviteFriend"}, {"friend_email", "a@b.c"}}, {}},
        {{{"cmd", "getWeeklyRank"}}, {"data", "time_now", "time_next", "msg_num", "gift_num", "show_last_week"}},
        {{{"cmd", "getLastWeekRank"}}, {"data", "rank", "g_type", "amount"}},
        {{{"cmd", "updateRecord"}, {"money", 100}, {"crystal", 3}, {"exp", 600}, {"score", 20}}, {}},
        {{{"cmd", "updateBuffers"}, {"buffers", json::array({{{"buffer_id", 2}, {"buffer_num", 3}}})}}, {"data"}},
        {{{"cmd", "getBuffers"}}, {"data"}},
        {{{"cmd", "sendGift"}, {"receiver", friendOfP.id}, {"g_type", "honey"}, {"amount", 1}}, {}},
        {{{"cmd", "getGift"}}, {"data"}},
        {{{"cmd", "receiveAllGift"}}, {"money", "crystal", "honey"}},
        {{{"cmd", "getMessage"}}, {"data"}},
        {{{"cmd", "receiveAllFriend"}}, {}},
        {{{"cmd", "getDailyLoginReward"}, {"deviceid", ""}, {"money", 200}, {"crystal", 3}, {"login_day", 1}, {"login_time", NOW}},
         {"isPicked"}},
        {{{"cmd", "pickDailyQuest"}, {"money", 700}, {"crystal", 3}, {"dt_id", 3001}}, {}},
        {{{"cmd", "buyCrystalOrMoney"}, {"money", 700}, {"crystal", 300}}, {}},
        {{{"cmd", "buyBee"}, {"money", 700}, {"crystal", 300}, {"honey", 5}}, {}},
        {{{"cmd", "buyBee"}, {"goods_id", 1}}, {}},
        {{{"cmd", "buyMoney"}, {"goods_id", "0"}}, {"crystal", "money"}},
        {{{"cmd", "updatePetInfo"}, {"money", 700}, {"crystal", 200}, {"pet_id", 1002}, {"pet_level", 1}, {"pet_selected", true}}, {}},
        {{{"cmd", "equipPet"}, {"pet_id", 1002}}, {}},
        {{{"cmd", "unequipPet"}}, {}},
        {{{"cmd", "ping"}}, {}},
        {{{"cmd", "verifyPurchase"},
          {"Signature", engine::Signature::signBase64(DEV_STORE_SIGNING_KEY,
                                                      R"({"productId":"diamond20","purchaseToken":"catalogue-token"})")},
          {"SignedData", R"({"productId":"diamond20","purchaseToken":"catalogue-token"})"}},
         {"PurchaseData"}},
        {{{"cmd", "deleteFriend"}, {"targetid", friendOfP.id}}, {}},
        {{{"cmd", "addFriend"}, {"targetid", friendOfP.id}}, {}},
    };
    // Rows lean on earlier ones: updatePetInfo names pet 1002 before equipPet does, and
    // deleteFriend comes before addFriend for the same friend. Put a new row where the state it
    // needs already exists.
    for (const Case& c : cases) {
        const json r = call(p, c.cmd);
        EXPECT_EQ(r["cmd"], c.cmd["cmd"]);
        // EXPECT rather than ASSERT lets the loop go on, so one run reports all the failing
        // commands.
        EXPECT_EQ(r["errno"], 0) << c.cmd.dump() << " -> " << r.dump();
        EXPECT_EQ(r["error"], "");
        for (const char* field : c.answerFields) EXPECT_TRUE(r.contains(field)) << c.cmd["cmd"] << " lacks " << field;
    }
    // Answer members come in the order the client documents: "cmd", "errno", "error", then the fields.
    const json envelope = {{"sessionid", p.session}, {"userid", p.id}, {"cmds", json::array({{{"cmd", "getWeeklyRank"}}})}};
    // Key order needs ordered_json, because the plain json type sorts its keys. The answer to
    // getWeeklyRank has a data member, which sorting would put between cmd and errno, and the
    // checks below would fail whatever the server sent.
    const auto answer = nlohmann::ordered_json::parse(post(envelope.dump()).body);
    EXPECT_EQ(answer.begin().key(), "errno");
    const auto& r = answer["results"][0];
    auto it = r.begin();
    EXPECT_EQ(it.key(), "cmd");
    EXPECT_EQ((++it).key(), "errno");
    EXPECT_EQ((++it).key(), "error");
}

TEST_P(CatalogueTest, ABatchIsAnsweredInOrderAndInOneSession) {
    const Player p = newPlayer();
    const json a = batch(p.id, p.session,
                         json::array({{{"cmd", "sendGift"}, {"receiver", "1"}, {"g_type", "honey"}, {"amount", 1}},
                                      {{"cmd", "getWeeklyRank"}},
                                      {{"cmd", "getGift"}}}));
    ASSERT_EQ(a["results"].size(), 3u);
    EXPECT_EQ(a["results"][0]["cmd"], "sendGift");
    // The player has befriended nobody, and the gift to id 1 is turned down with 408. Its result
    // still takes slot 0, and the two commands behind it keep slots 1 and 2.
    EXPECT_EQ(a["results"][0]["errno"], 408);
    EXPECT_EQ(a["results"][1]["cmd"], "getWeeklyRank");
    EXPECT_EQ(a["results"][2]["cmd"], "getGift");
    // A "login" inside a batch opens the session for the commands after it, and is answered alone.
    const json withLogin = batch(p.id, "", json::array({loginCmd(p.password), {{"cmd", "getWeeklyRank"}}}));
    ASSERT_EQ(withLogin["results"].size(), 2u);
    // The batch was sent with an empty session id, so this 0 depends on the session opened by the
    // login just before it.
    EXPECT_EQ(withLogin["results"][1]["errno"], 0);
    const json wrongLogin = batch(p.id, "", json::array({loginCmd("nope"), {{"cmd", "getWeeklyRank"}}}));
    // With a wrong password no session is opened, so the ranking command is refused with 406
    // although the batch names a real player.
    EXPECT_EQ(wrongLogin["results"][1]["errno"], 406);
}
}  // namespace
