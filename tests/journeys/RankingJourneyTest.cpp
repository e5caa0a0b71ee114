// The weekly ranking against `bubble-server --demo`: a guest sees the demo friends in the server's order with cups,
// numbers and "No Score", their photos arrive after the placeholders, a heart sent to a friend arrives on the
// friend's account as a gift and cannot be sent twice the same day, and a friend is deleted from the details.
// The friend is an account the test drives over the batch protocol. Design pixels of the 614x1024 frame.
#include "support/BatchClient.h"
#include "support/Journey.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;
using testsupport::JourneyRun;
using testsupport::JourneyTest;

constexpr const char* PAST_THE_GUIDES = "--guide-mark -1";
constexpr const char* TAP_GUEST = "tap 160 105\n";
constexpr const char* TAP_LAST_WEEK_OK = "tap 307 212\n";
constexpr const char* TAP_BONUS_CLOSE = "tap 569 729\n";
constexpr const char* TAP_DIALOG_OK = "tap 307 381\n";
// The friend the test adds scores between the third and the fourth demo friend: the third row.
constexpr int FRIEND_ROW = 2;
constexpr const char* TAP_FRIEND_HEART = "tap 512 464\n";
constexpr const char* TAP_FRIEND_ROW = "tap 262 464\n";
constexpr const char* TAP_DETAILS_DELETE = "tap 307 252\n";
constexpr int FRIEND_SCORE = 25000;
constexpr const char* FRIEND_NAME_BASE64 = "Wm9l";  // "Zoe"

// The lines of a ranking row in a dump: from its row button to the next row's.
std::string rowOf(const std::string& dump, int row) {
    const size_t from = dump.find("\"rank_row_" + std::to_string(row) + "\"");
    if (from == std::string::npos) return "";
    const size_t to = dump.find("\"rank_row_" + std::to_string(row + 1) + "\"", from);
    return dump.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

bool hasLabel(const std::string& text, const std::string& label) {
    return text.find("\"" + label + "\"") != std::string::npos;
}

class RankingJourneyTest : public JourneyTest {
protected:
    using Account = testsupport::BatchAccount;

    std::vector<std::string> serverArgs() const override { return {"--scripted", "--demo"}; }

    json as(const Account& a, const json& cmd) { return batch.as(a, cmd); }
    // The account and session the program used last, read from the batches the server recorded.
    Account programAccount() {
        std::string answer;
        Account a;
        if (server.get("/_test/requests", answer) != 200) return a;
        const json requests = json::parse(answer, nullptr, false);
        if (!requests.is_array()) return a;
        for (const json& r : requests) {
            const json body = json::parse(r.value("body", ""), nullptr, false);
            if (!body.is_object() || body.value("sessionid", "").empty() || body.value("userid", "").empty()) continue;
            a.id = body.value("userid", "");
            a.session = body.value("sessionid", "");
        }
        return a;
    }
    // The hearts `receiver` was sent by `sender`.
    int heartsFrom(const Account& receiver, const std::string& sender) {
        int n = 0;
        const json gifts = as(receiver, {{"cmd", "getGift"}});
        for (const json& g : gifts.value("data", json::array()))
            if (g.value("sender", "") == sender && g.value("g_type", "") == "honey") n += g.value("amount", 0);
        return n;
    }
    bool isFriendOf(const Account& a, const std::string& other) {
        const json friends = as(a, {{"cmd", "getFriends"}});
        for (const json& f : friends.value("data", json::array()))
            if (f.value("owner", "") == other) return true;
        return false;
    }

    testsupport::BatchClient batch{[this](const std::string& envelope) {
        std::string answer;
        return server.post("/bubble/index.php", envelope, answer) == 200 ? answer : std::string();
    }};
};

TEST_F(RankingJourneyTest, TheDemoFriendsRankPhotosAHeartSentOnceAndADeletedFriend) {
    // A first start: last week's result comes first (the new player has no place), then this week's ranking.
    const JourneyRun first = runScript(std::string("wait 0.5\n") + TAP_GUEST + "wait 2\ndump\n" + TAP_LAST_WEEK_OK +
                                           "wait 1\nexpect Weekly Ranking\ndump\n",
                                       PAST_THE_GUIDES);
    ASSERT_EQ(first.exitCode, 0) << first.output << "\nserver log:\n" << server.readLog();
    ASSERT_NE(first.dumpAt(4).find("\"last_week_ok\" at 307,212"), std::string::npos) << first.dumpAt(4);
    const std::string ranking = first.dumpAt(8);
    ASSERT_EQ(ranking.find("LastWeekRankLayer"), std::string::npos) << "last week closed: " << ranking;
    struct Row {
        const char* name;
        const char* score;
        const char* number;  // "" for the cups of the first three rows
        bool photo;          // the demo account has one
    } rows[] = {{"Mia", "48200", "", true},         {"Leo", "31750", "", true}, {"Ava", "18900", "", true},
                {"Noah", "No Score", "4", false}, {"guest", "No Score", "5", false}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(rows[i].name);
        const std::string row = rowOf(ranking, i);
        ASSERT_FALSE(row.empty()) << ranking;
        EXPECT_TRUE(hasLabel(row, rows[i].name)) << row;
        EXPECT_TRUE(hasLabel(row, rows[i].score)) << row;
        if (*rows[i].number) EXPECT_TRUE(hasLabel(row, rows[i].number)) << row;
        else EXPECT_EQ(row.find("LabelBMFont at 87,"), std::string::npos) << "a cup, not a number: " << row;
        // The photo sprite (tag 7001) sits in the frame once it has arrived.
        EXPECT_EQ(row.find("Sprite #7001") != std::string::npos, rows[i].photo) << row;
    }
    EXPECT_NE(rowOf(ranking, 4).find("\"own_quest\""), std::string::npos) << "the player's own row";
    EXPECT_EQ(rowOf(ranking, 4).find("\"heart_4\""), std::string::npos) << "no heart for oneself";
    // The rows were built with the placeholder, then the downloaded photos replaced it.
    for (const char* id : {"10000001", "10000002", "10000003"}) {
        EXPECT_TRUE(first.shows(std::string("FriendsRankListView-->no-pic-id-->") + id)) << id;
        EXPECT_TRUE(std::filesystem::exists(dataDir() + "/photos/" + id + ".jpg")) << id;
    }
    EXPECT_FALSE(first.shows("FriendsRankListView-->no-pic-id-->10000004")) << "Noah has no photo to wait for";

    // A friend of the player's, with a score that puts it on the third row.
    const Account player = programAccount();
    ASSERT_FALSE(player.session.empty()) << "the program's session";
    const Account zoe = batch.newAccount();
    ASSERT_FALSE(zoe.session.empty());
    EXPECT_EQ(as(player, {{"cmd", "addFriend"}, {"targetid", zoe.id}}).value("errno", -1), 0);
    EXPECT_EQ(as(zoe, {{"cmd", "addFriend"}, {"targetid", player.id}}).value("errno", -1), 0);
    as(zoe, {{"cmd", "changeName"}, {"name", FRIEND_NAME_BASE64}});
    as(zoe, {{"cmd", "uploadPlayerInfo"}, {"lv", 3}, {"exp", 1300}, {"money", 7000}, {"crystal", 12}, {"pet", 1000},
             {"honey", 4}, {"last_score", FRIEND_SCORE}, {"higest_score", FRIEND_SCORE}, {"rank_num", 1},
             {"recovery_st", 0}, {"trigger_time", 0}, {"trigger_num", 0}});
    const int heartsBefore = heartsFrom(zoe, player.id);

    // A returning start: today's bonus (not collected yet) is closed, the heart sent to the friend on the third row.
    const std::string heart = "heart_" + std::to_string(FRIEND_ROW);
    const JourneyRun send = runScript(std::string("wait 2\n") + TAP_BONUS_CLOSE + "wait 1\ndump\n" + TAP_FRIEND_HEART +
                                      "wait 0.5\ndump\n" + TAP_DIALOG_OK + "wait 1\ndump\n");
    ASSERT_EQ(send.exitCode, 0) << send.output;
    const std::string before = send.dumpAt(4);
    ASSERT_TRUE(hasLabel(rowOf(before, FRIEND_ROW), "Zoe")) << before;
    EXPECT_NE(rowOf(before, FRIEND_ROW).find("\"" + heart + "\" #2 at 512,464"), std::string::npos) << before;
    EXPECT_TRUE(hasLabel(rowOf(before, 3), "Ava")) << before;
    EXPECT_NE(send.dumpAt(7).find("SimpleDialogLayer"), std::string::npos) << "asked first: " << send.dumpAt(7);
    EXPECT_NE(rowOf(send.dumpAt(10), FRIEND_ROW).find("\"" + heart + "\" #2 at 512,464 size 56x56 [disabled]"),
              std::string::npos)
        << send.dumpAt(10);
    EXPECT_EQ(heartsFrom(zoe, player.id), heartsBefore + 1) << "the heart arrived as a gift";

    // The same day the heart stays disabled, and a tap on it sends nothing. The details delete the friend.
    const JourneyRun again = runScript(std::string("wait 2\n") + TAP_BONUS_CLOSE + "wait 1\n" + TAP_FRIEND_HEART +
                                       "wait 0.5\ndump\n" + TAP_FRIEND_ROW + "wait 1\ndump\n" + TAP_DETAILS_DELETE +
                                       "wait 0.5\n" + TAP_DIALOG_OK + "wait 1.5\ndump\n");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const std::string still = again.dumpAt(6);
    EXPECT_NE(rowOf(still, FRIEND_ROW).find("[disabled]"), std::string::npos) << still;
    EXPECT_EQ(still.find("SimpleDialogLayer"), std::string::npos) << "no second heart: " << still;
    EXPECT_EQ(heartsFrom(zoe, player.id), heartsBefore + 1);
    const std::string details = again.dumpAt(9);
    ASSERT_NE(details.find("FriendsDetailsLayer #8083"), std::string::npos) << "the root's pop-up: " << details;
    EXPECT_TRUE(hasLabel(details, "ID: " + zoe.id)) << details;
    EXPECT_NE(details.find("\"delete_friend\" at 307,252"), std::string::npos) << details;
    const std::string after = again.dumpAt(14);
    EXPECT_EQ(after.find("FriendsDetailsLayer"), std::string::npos) << "the details closed: " << after;
    EXPECT_EQ(after.find("\"Zoe\""), std::string::npos) << "the ranking was asked again: " << after;
    EXPECT_TRUE(hasLabel(rowOf(after, FRIEND_ROW), "Ava")) << after;
    EXPECT_FALSE(isFriendOf(zoe, player.id)) << "the server forgot the friendship";
    EXPECT_FALSE(isFriendOf(player, zoe.id));
}

// After the first round (guide mark 1) entering the ranking shows the gift, invite and summon guides in turn, each
// a tap on its hole; then the guides are over, and the next start shows what is due (today's bonus).
TEST_F(RankingJourneyTest, AfterTheFirstRoundTheGuidesPointAtGiftsFriendsAndSummon) {
    const JourneyRun run = runScript(std::string("wait 0.5\n") + TAP_GUEST +
                                         "wait 2\n"
                                         "dump\n"
                                         "expect Friends sent you gifts\n"
                                         "tap 566 895\n"
                                         "wait 0.5\n"
                                         "expect Invite friends to play together.\n"
                                         "tap 92 70\n"
                                         "wait 0.5\n"
                                         "expect Summon a pet to help you.\n"
                                         "tap 522 70\n"
                                         "wait 1\n"
                                         "dump\n",
                                     "--guide-mark 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string gifts = run.dumpAt(4);
    ASSERT_FALSE(gifts.empty()) << run.output;
    EXPECT_NE(gifts.find("GuideBaseLayer"), std::string::npos) << gifts;
    EXPECT_EQ(gifts.find("LastWeekRankLayer"), std::string::npos) << "no pop-up during the guides: " << gifts;
    EXPECT_EQ(gifts.find("DailyBonusLayer"), std::string::npos) << gifts;
    const std::string done = run.dumpAt(14);
    ASSERT_FALSE(done.empty()) << run.output;
    EXPECT_EQ(done.find("GuideBaseLayer"), std::string::npos) << done;
    EXPECT_EQ(done.find("SummonPetLayer"), std::string::npos) << "a guide's hole opens no screen: " << done;
    EXPECT_NE(done.find("FriendsRankLayer #8084"), std::string::npos) << done;
    EXPECT_TRUE(run.shows("===FriendsRankLayer guides done===")) << run.output;

    const JourneyRun next = runScript("wait 2\ndump\n");
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_EQ(next.dumpAt(2).find("GuideBaseLayer"), std::string::npos) << next.dumpAt(2);
    EXPECT_NE(next.dumpAt(2).find("LastWeekRankLayer"), std::string::npos) << "the due pop-ups come back: " << next.dumpAt(2);
}

}  // namespace
