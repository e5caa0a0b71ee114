/*
 * Sends reward, balance, pet and purchase commands to the server through call() and checks the
 * reply, then reads the profile back with getPlayerInfo to see what was stored. Balances in a
 * command are new totals, not differences, so the value sent is the value expected back. The errno
 * of a reply is 0 on success, 422 for values that are malformed or out of range and 806 for a
 * well-formed command the server refuses. Tests cross into a new day by adding 86400 seconds to
 * now.
 */
#include "ServerFixture.h"


namespace {
using json = nlohmann::json;

class WealthTest : public EveryBackendTest {
protected:
    // A purchase as the development test store signs it.
    static json receipt(const std::string& product, const std::string& token) { return signedPurchase(product, token); }
};
SERVER_TEST_ON_EVERY_BACKEND(WealthTest);

TEST_P(WealthTest, DailyLoginRewardOncePerServerDay) {
    const Player p = newPlayer();
    const json reward = {{"cmd", "getDailyLoginReward"}, {"deviceid", ""}, {"money", 5100}, {"crystal", 10},
                         {"login_day", 1}, {"login_time", NOW}};
    const json first = call(p, reward);
    // The flag is the text "true" or "false", not a JSON boolean, and clients depend on that type.
    ASSERT_TRUE(first["isPicked"].is_string());
    EXPECT_EQ(first["isPicked"], "false");
    EXPECT_EQ(call(p, {{"cmd", "getPlayerInfo"}})["money"], 5100);
    json twice = reward;
    // A different total shows whether a refused claim still writes: the profile must stay at 5100.
    twice["money"] = 5200;
    twice["login_time"] = 0;  // a device clock set back does not make a new day
    EXPECT_EQ(call(p, twice)["isPicked"], "true");
    const json info = call(p, {{"cmd", "getPlayerInfo"}});
    EXPECT_EQ(info["money"], 5100);
    EXPECT_EQ(info["login_day"], 1);
    EXPECT_EQ(info["login_time"], NOW);
    // The same request, still with login_time 0, is accepted again, so the day comes from the
    // server's clock and not from the command.
    now += 86400;
    EXPECT_EQ(call(p, twice)["isPicked"], "false");
}

TEST_P(WealthTest, DailyQuestRewardCollectedOnce) {
    const Player p = newPlayer();
    call(p, upload(10, {{"dt_3014", -1}}));
    const json pick = {{"cmd", "pickDailyQuest"}, {"money", 7500}, {"crystal", 12}, {"dt_id", 3014}};
    EXPECT_EQ(call(p, pick)["errno"], 0);
    EXPECT_EQ(call(p, pick)["errno"], 806);
    // A later round upload does not undo the collection.
    call(p, upload(10, {{"dt_3014", -1}, {"money", 7500}}));
    // Collecting turned the stored -1 into -2. The upload above sends -1 again, and letting it win
    // would make the quest collectable a second time.
    const json info = call(p, {{"cmd", "getPlayerInfo"}});
    EXPECT_EQ(info["money"], 7500);
    // Without this flag the loop would pass silently if quest 3014 were missing from the list.
    bool found = false;
    for (const auto& q : info["daily_info"]) {
        if (q["dt_id"] == 3014) {
            found = true;
            EXPECT_EQ(q["dt_achieve"], -2);
        }
    }
    EXPECT_TRUE(found);
    // An unacceptable quest id is a 422, distinct from the 806 for a quest already collected.
    EXPECT_EQ(call(p, {{"cmd", "pickDailyQuest"}, {"money", 1}, {"crystal", 1}, {"dt_id", 2999}})["errno"], 422);
    // A new day starts every quest afresh.
    now += 86400;
    EXPECT_TRUE(call(p, {{"cmd", "getPlayerInfo"}})["daily_info"].empty());
    // The pick succeeds although no upload has named the quest on the new day.
    EXPECT_EQ(call(p, pick)["errno"], 0);
}

TEST_P(WealthTest, BalancesArePlayerTotalsStoredAsGiven) {
    const Player p = newPlayer();
    // The rows run in order on one player and build on each other, so they can't be reordered
    // freely: crystals go 25, 20, 14, 2, and equipPet works because updatePetInfo unlocked pet
    // 1005 earlier. Sending pet_selected false raises the level but leaves the pet equipped;
    // unequipPet is what puts pet back to 1000.
    struct Case {
        json cmd;
        json expected;  // profile fields after the command
    } cases[] = {
        {{{"cmd", "buyCrystalOrMoney"}, {"money", 4000}, {"crystal", 25}}, {{"money", 4000}, {"crystal", 25}}},
        {{{"cmd", "buyBee"}, {"money", 4000}, {"crystal", 20}, {"honey", 10}}, {{"crystal", 20}, {"honey", 10}}},
        {{{"cmd", "updatePetInfo"}, {"money", 4000}, {"crystal", 14}, {"pet_id", 1005}, {"pet_level", 1}, {"pet_selected", true}},
         {{"crystal", 14}, {"pet_1005", 1}, {"pet", 1005}}},
        {{{"cmd", "updatePetInfo"}, {"money", 4000}, {"crystal", 2}, {"pet_id", 1005}, {"pet_level", 2}, {"pet_selected", false}},
         {{"crystal", 2}, {"pet_1005", 2}, {"pet", 1005}}},
        {{{"cmd", "unequipPet"}}, {{"pet", 1000}}},
        {{{"cmd", "equipPet"}, {"pet_id", 1005}}, {{"pet", 1005}}},
        {{{"cmd", "updateRecord"}, {"money", 3000}, {"crystal", 2}, {"exp", 900}, {"score", 700}},
         {{"money", 3000}, {"exp", 900}, {"last_score", 700}}},
    };
    for (const Case& c : cases) {
        const json r = call(p, c.cmd);
        EXPECT_EQ(r["errno"], 0) << c.cmd.dump() << r.dump();
        const json info = call(p, {{"cmd", "getPlayerInfo"}});
        expectFields(info, c.expected, c.cmd.dump());
    }
    // 4294967296 is 2^32, which would wrap to 0 if it were cut to 32 bits, so it must be refused
    // before it is narrowed. Pet 1009 gets 806 because the command itself is well formed and the
    // player's state forbids it.
    struct Bad {
        json cmd;
        int errnoExpected;
        const char* why;
    } bad[] = {
        {{{"cmd", "buyCrystalOrMoney"}, {"money", -1}, {"crystal", 25}}, 422, "negative balance"},
        {{{"cmd", "buyCrystalOrMoney"}, {"money", "4000"}, {"crystal", 25}}, 422, "balance as text"},
        {{{"cmd", "buyCrystalOrMoney"}, {"money", 40.5}, {"crystal", 25}}, 422, "fractional balance"},
        {{{"cmd", "buyCrystalOrMoney"}, {"money", 4294967296LL}, {"crystal", 25}}, 422, "beyond 32 bits"},
        {{{"cmd", "buyCrystalOrMoney"}, {"crystal", 25}}, 422, "missing balance"},
        {{{"cmd", "equipPet"}, {"pet_id", 1009}}, 806, "pet not unlocked"},
        {{{"cmd", "updatePetInfo"}, {"money", 1}, {"crystal", 1}, {"pet_id", 1005}, {"pet_level", 11}, {"pet_selected", false}},
         422, "level beyond 10"},
        {{{"cmd", "updatePetInfo"}, {"money", 1}, {"crystal", 1}, {"pet_id", 1005}, {"pet_level", 3}, {"pet_selected", "yes"}},
         422, "selected as text"},
    };
    for (const Bad& b : bad) EXPECT_EQ(call(p, b.cmd)["errno"], b.errnoExpected) << b.why;
    // Refused commands change nothing.
    const json info = call(p, {{"cmd", "getPlayerInfo"}});
    // These values come from the last accepted rows: updateRecord set 3000 and the second
    // updatePetInfo set level 2. A refused row that leaked through would show as money 1 or level
    // 3.
    EXPECT_EQ(info["money"], 3000);
    EXPECT_EQ(info["pet_1005"], 2);
}

TEST_P(WealthTest, VerifyPurchaseCreditsEachTokenOnce) {
    const Player p = newPlayer(), q = newPlayer();
    const json first = call(p, receipt("diamond65", "tok-1"));
    ASSERT_EQ(first["errno"], 0) << first.dump();
    // The whole object is compared, so an extra field fails too. Here crystal is the balance after
    // the purchase: a new player has 10, and 10 + 65 = 75. The next purchase adds 20 and reports
    // 95.
    EXPECT_EQ(first["PurchaseData"], (json{{"productId", "diamond65"}, {"crystal", 75}, {"price", 499}, {"token", "tok-1"}}));
    // A token is credited once: a replay is refused without purchase data.
    const json replay = call(p, receipt("diamond65", "tok-1"));
    EXPECT_EQ(replay["errno"], 806);
    EXPECT_FALSE(replay.contains("PurchaseData"));
    EXPECT_EQ(call(p, {{"cmd", "getPlayerInfo"}})["crystal"], 75);
    EXPECT_EQ(call(p, receipt("pad_extraItem1", "tok-2"))["PurchaseData"]["crystal"], 95);
    // Used tokens are remembered across players, so another player can't redeem the same receipt.
    EXPECT_EQ(call(q, receipt("diamond65", "tok-1"))["errno"], 806);

    // A 422 means SignedData is absent or not a string; once it is a string, each failed check
    // ends in 806. The row that mixes t4 and t5 pairs a genuine signature with other genuine data,
    // which shows that the signature is checked against the data it comes with.
    struct Bad {
        json cmd;
        int errnoExpected;
        const char* why;
    } bad[] = {
        {{{"cmd", "verifyPurchase"}, {"Signature", ""}, {"SignedData", receipt("diamond20", "t")["SignedData"]}}, 806, "no signature"},
        {receipt("diamond9999", "t3"), 806, "unknown product"},
        {receipt("diamond20", ""), 806, "no token"},
        {{{"cmd", "verifyPurchase"}, {"Signature", "s"}, {"SignedData", "not json"}}, 806, "data not JSON"},
        {{{"cmd", "verifyPurchase"}, {"Signature", receipt("diamond850", "t4")["Signature"]},
          {"SignedData", receipt("diamond850", "t5")["SignedData"]}}, 806, "signature of other data"},
        {{{"cmd", "verifyPurchase"}, {"Signature", "c2lnbmF0dXJl"}, {"SignedData", receipt("diamond850", "t6")["SignedData"]}},
         806, "forged signature"},
        {{{"cmd", "verifyPurchase"}, {"Signature", "s"}}, 422, "data missing"},
        {{{"cmd", "verifyPurchase"}, {"Signature", "s"}, {"SignedData", json::object()}}, 422, "data not a string"},
    };
    for (const Bad& b : bad) {
        const json r = call(q, b.cmd);
        EXPECT_EQ(r["errno"], b.errnoExpected) << b.why;
        EXPECT_FALSE(r.contains("PurchaseData")) << b.why;
    }
    // Still the starting balance: neither the refused replay nor the bad receipts credited
    // anything.
    EXPECT_EQ(call(q, {{"cmd", "getPlayerInfo"}})["crystal"], 10);
}

class RejectingPurchasesTest : public WealthTest {
protected:
    // With this option the server refuses even a receipt that carries a matching signature.
    void configure(GameServerOptions& o) override { o.purchaseCheck = "reject"; }
};
SERVER_TEST_ON_EVERY_BACKEND(RejectingPurchasesTest);

TEST_P(RejectingPurchasesTest, EveryReceiptIsRefused) {
    const Player p = newPlayer();
    EXPECT_EQ(call(p, receipt("diamond20", "tok"))["errno"], 806);
    EXPECT_EQ(call(p, {{"cmd", "getPlayerInfo"}})["crystal"], 10);
}
}  // namespace
