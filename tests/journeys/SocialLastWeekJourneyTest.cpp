// Last week's ranking, shown on entering the weekly ranking after the server's week has ended: the final order,
// and the player's reward, which arrives once as a gift; a player without a place closes it straight back to a
// usable ranking.
#include "SocialJourney.h"

namespace {

using socialjourney::json;
using socialjourney::labelY;
using socialjourney::ServerAccount;
using socialjourney::SocialJourneyTest;
using socialjourney::subtree;
using testsupport::JourneyRun;
using testsupport::occurrences;
namespace tap = socialjourney::tap;

// A Saturday noon and the Monday noon after it (UTC): the week ends between them. Far from the demo's own week,
// so only the scores of the test count.
constexpr long long SATURDAY = 1'899'892'800;
constexpr long long MONDAY = SATURDAY + 2 * 86'400;

// Waits for last week's ranking that entering the ranking shows, and looks at it.
const std::string LAST_WEEK_SHOWN = "wait 5 until Last week's ranking\nwait 1\ndump\n";

TEST_F(SocialJourneyTest, WhenTheWeekEndsTheFinalOrderShowsAndTheRewardIsPaidOnce) {
    setServerClock(SATURDAY);
    const std::string me = registerPlayer();
    ASSERT_FALSE(me.empty());
    ServerAccount other(server);
    std::string why;
    ASSERT_TRUE(other.create(why, socialjourney::BEA)) << why;
    // The player asks by id; the other account asks back, which makes both friends.
    const JourneyRun asked = play(socialjourney::PAST_THE_BONUS + socialjourney::addFriendSteps(other.getId()) +
                                  "expect Friend request sent!\n");
    ASSERT_EQ(asked.exitCode, 0) << asked.output;
    ASSERT_EQ(other.command({{"cmd", "addFriend"}, {"targetid", me}}).value("errno", -1), 0);
    other.command({{"cmd", "uploadPlayerInfo"}, {"lv", 3}, {"exp", 1300}, {"money", 7000}, {"crystal", 12},
                   {"pet", 1000}, {"honey", 4}, {"last_score", 1000}, {"higest_score", 1000}, {"rank_num", 1},
                   {"recovery_st", 0}, {"trigger_time", 0}, {"trigger_num", 0}});
    const JourneyRun round = runBubble("--headless --autoplay --rounds 1");
    ASSERT_TRUE(round.shows(" upload ok")) << round.output;
    const int crystal = storedProfile().crystal;

    setServerClock(MONDAY);
    // Entering the ranking shows last week and the reward; then the new day's bonus, collected.
    const JourneyRun run = play(LAST_WEEK_SHOWN + tap::LAST_WEEK_OK +
                                "wait 1\n"
                                "expect You were number 1 last week and won 10 crystal!\n" +
                                tap::REWARD_OK + "wait 5 until 2500\nwait 0.5\n" + tap::BONUS_COLLECT + "wait 2\n" +
                                tap::GIFTS +
                                "wait 1\n"
                                "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string ranking = subtree(run.nthDump(0), "LastWeekRankLayer");
    ASSERT_FALSE(ranking.empty()) << run.output;
    const float mine = labelY(ranking, "guest"), theirs = labelY(ranking, "Bea");
    EXPECT_GT(mine, theirs) << "the player's row comes first: " << ranking;
    EXPECT_GT(theirs, 0.0f) << ranking;
    EXPECT_LT(labelY(ranking, "No Score"), theirs) << "the demo friends, without a score that week, follow: " << ranking;
    EXPECT_EQ(occurrences(run.nthDump(1), "\"Sent 10 diamonds.\""), 1) << run.nthDump(1);

    // A second start shows neither again; the one reward is accepted with the rest.
    const JourneyRun again = play(std::string("wait 2\ndump\n") + tap::GIFTS + "wait 1\ndump\n" + tap::GIFTS_ACCEPT_ALL +
                                  "wait 1\nexpect No gifts yet.\n");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.nthDump(0).find("LastWeekRankLayer"), std::string::npos) << again.nthDump(0);
    EXPECT_EQ(occurrences(again.nthDump(1), "\"Sent 10 diamonds.\""), 1) << again.nthDump(1);
    EXPECT_EQ(storedProfile().crystal, crystal + 10) << "paid once";
    // However often it is asked: the other account, second, asks twice and gets one reward.
    const json all = other.command({{"cmd", "getLastWeekRank"}});
    EXPECT_EQ(all.value("rank", -1), 2) << "the other account came second: " << all.dump();
    other.command({{"cmd", "getLastWeekRank"}});
    int rewards = 0;
    for (const json& g : other.command({{"cmd", "getGift"}}).value("data", json::array()))
        rewards += g.value("sender", "") == "111111111" && g.value("g_type", "") == "crystal";
    EXPECT_EQ(rewards, 1);
}

TEST_F(SocialJourneyTest, WithoutAPlaceClosingLastWeekLeavesTheRankingUsable) {
    ASSERT_FALSE(registerPlayer().empty());
    const JourneyRun run = play(LAST_WEEK_SHOWN + tap::LAST_WEEK_OK + "wait 1\ndump\n" + tap::ADD_FRIENDS + "wait 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string ranking = subtree(run.nthDump(0), "LastWeekRankLayer");
    // The demo friends' last week, in its final order.
    const float mia = labelY(ranking, "Mia"), ava = labelY(ranking, "Ava"), leo = labelY(ranking, "Leo");
    EXPECT_GT(mia, ava) << ranking;
    EXPECT_GT(ava, leo) << ranking;
    EXPECT_GT(leo, 0.0f) << ranking;
    const std::string closed = run.nthDump(1);
    EXPECT_EQ(closed.find("LastWeekRankLayer"), std::string::npos) << closed;
    EXPECT_EQ(closed.find("RankRewardLayer"), std::string::npos) << "no place, no reward: " << closed;
    EXPECT_NE(closed.find("FriendsRankLayer #8084"), std::string::npos) << closed;
    EXPECT_NE(run.nthDump(2).find("AddFriendsLayer"), std::string::npos) << "the ranking takes taps again";
}

}  // namespace
