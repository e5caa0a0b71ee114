// Last week's ranking after the server's week has ended: the final order with its top three, and the player's
// reward, which arrives once as a gift however often the ranking is opened; a player without a place closes the
// ranking straight back to a usable main screen.
#include "SocialJourney.h"

namespace {

using socialjourney::json;
using socialjourney::labelY;
using socialjourney::ServerAccount;
using socialjourney::SocialJourneyTest;
using testsupport::JourneyRun;
namespace tap = socialjourney::tap;

// A Saturday noon and the Monday noon after it (UTC): the week ends between them. Far from the demo's own week,
// so only the scores of the test count.
constexpr long long SATURDAY = 1'899'892'800;
constexpr long long MONDAY = SATURDAY + 2 * 86'400;

class SocialLastWeekJourneyTest : public SocialJourneyTest {
protected:
    // Opens last week's ranking, looks at it, and closes it and the reward dialog that follows.
    static std::string openAndClose() {
        return std::string(tap::LAST_WEEK) +
               "wait 1.5\n"
               "dump\n" +
               tap::LAST_WEEK_OK +
               "wait 1\n"
               "expect You were number 1 last week and won 10 crystal!\n" +
               tap::REWARD_OK + "wait 1\n";
    }
};

TEST_F(SocialLastWeekJourneyTest, WhenTheWeekEndsTheFinalOrderShowsAndTheRewardIsPaidOnce) {
    setServerClock(SATURDAY);
    const std::string me = registerPlayer();
    ASSERT_FALSE(me.empty());
    ServerAccount other(server);
    std::string why;
    ASSERT_TRUE(other.create(why, socialjourney::BEA)) << why;
    // The player asks by id; the other account asks back, which makes both friends.
    ASSERT_EQ(runScript(std::string(socialjourney::START) + socialjourney::addFriendSteps(other.getId()) +
                        "expect Friend request sent!\n")
                  .exitCode,
              0);
    ASSERT_EQ(other.command({{"cmd", "addFriend"}, {"targetid", me}}).value("errno", -1), 0);
    other.command({{"cmd", "uploadPlayerInfo"}, {"lv", 3}, {"exp", 1300}, {"money", 7000}, {"crystal", 12},
                   {"pet", 1000}, {"honey", 4}, {"last_score", 1000}, {"higest_score", 1000}, {"rank_num", 1},
                   {"recovery_st", 0}, {"trigger_time", 0}, {"trigger_num", 0}});
    const JourneyRun round = runBubble("--headless --autoplay --rounds 1");
    ASSERT_TRUE(round.shows(" upload ok")) << round.output;
    const int crystal = storedWealth().crystal;

    setServerClock(MONDAY);
    // Opened twice; the daily bonus that follows the first reward is collected on the way.
    const JourneyRun run = runScript(std::string(socialjourney::START) + openAndClose() +
                                     "wait 0.5\n"
                                     "tap 307 172\n"
                                     "wait 2\n" +
                                     openAndClose() + tap::GIFTS +
                                     "wait 1\n"
                                     "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string ranking = run.dumpAt(4);
    ASSERT_NE(ranking.find("LastWeekRankLayer"), std::string::npos) << run.output;
    const float mine = labelY(ranking, "guest"), theirs = labelY(ranking, "Bea");
    EXPECT_GT(mine, theirs) << "the player's row comes first: " << ranking;
    EXPECT_GT(theirs, 0.0f) << ranking;
    EXPECT_LT(labelY(ranking, "No Score"), theirs) << "the demo friends, without a score that week, follow: " << ranking;
    const std::string gifts = run.dumpAt(23);
    EXPECT_EQ(count(gifts, "\"Sent 10 diamonds.\""), 1) << "one reward for two openings: " << gifts;

    EXPECT_EQ(storedWealth().crystal, crystal) << "the reward waits as a gift until it is accepted";
    const json all = other.command({{"cmd", "getLastWeekRank"}});
    EXPECT_EQ(all.value("rank", -1), 2) << "the other account came second: " << all.dump();
}

TEST_F(SocialLastWeekJourneyTest, WithoutAPlaceClosingLeavesTheMainScreenUsable) {
    ASSERT_FALSE(registerPlayer().empty());
    const JourneyRun run = runScript(std::string(socialjourney::START) + tap::LAST_WEEK +
                                     "wait 1.5\n"
                                     "dump\n" +
                                     tap::LAST_WEEK_OK +
                                     "wait 1\n"
                                     "dump\n" +
                                     tap::PETS +
                                     "wait 1\n"
                                     "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string ranking = run.dumpAt(4);
    // The demo friends' last week, in its final order.
    const float mia = labelY(ranking, "Mia"), ava = labelY(ranking, "Ava"), leo = labelY(ranking, "Leo");
    EXPECT_GT(mia, ava) << ranking;
    EXPECT_GT(ava, leo) << ranking;
    EXPECT_GT(leo, 0.0f) << ranking;
    const std::string closed = run.dumpAt(7);
    EXPECT_EQ(closed.find("LastWeekRankLayer"), std::string::npos) << closed;
    EXPECT_EQ(closed.find("RankRewardLayer"), std::string::npos) << "no place, no reward: " << closed;
    EXPECT_NE(run.dumpAt(10).find("PetLayer2"), std::string::npos) << "the main screen takes taps again";
}

}  // namespace
