// Passing a friend: a round played from the weekly ranking by the autoplay player beats every demo friend's
// weekly score; after the result screen the celebration chain announces the places gained, with the crown for
// first place, and the ranking shows the player on top.
#include "SocialJourney.h"

namespace {

using socialjourney::labelY;
using socialjourney::SocialJourneyTest;
using socialjourney::subtree;
using testsupport::JourneyRun;
namespace tap = socialjourney::tap;

TEST_F(SocialJourneyTest, BeatingTheFriendsWeeklyScoresAnnouncesThePlacesGainedWithTheCrown) {
    ASSERT_FALSE(registerPlayer().empty());
    // The player, without a score this week, is fifth behind Mia (48200), Leo, Ava and Noah; one autoplay round
    // scores far above them all. The round starts past the pre-round screen's rare-booster offer.
    const JourneyRun run = play(socialjourney::PAST_LAST_WEEK + "dump\n" + tap::RANKING_START + "wait 1\n" +
                                tap::BOOSTERS_START + "wait 5 until Close\n" + tap::RARE_OFFER_CLOSE +
                                "autoplay\n"
                                "wait 900 until Level bonus\n"
                                "wait 2\n" +
                                tap::RESULT_CLOSE +
                                "wait 5 until place(s)!\n"
                                "wait 3\n"
                                "dump\n"
                                "tap 397 182\n"  // the announcement's close button
                                "wait 2\n"
                                "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string before = subtree(run.nthDump(0), "FriendsRankLayer");
    EXPECT_LT(labelY(before, "guest"), labelY(before, "Noah")) << "the player starts last: " << before;

    const std::string passed = subtree(run.nthDump(1), "FriendPassedLayer");
    ASSERT_FALSE(passed.empty()) << run.output;
    EXPECT_NE(passed.find("\"You climbed 4 place(s)!\""), std::string::npos) << "fifth to first: " << passed;
    EXPECT_NE(passed.find("\"friend_passed_crown\""), std::string::npos) << "the crown for first place: " << passed;
    EXPECT_GT(labelY(passed, "guest"), labelY(passed, "Mia")) << "the player's card ends above Mia's: " << passed;
    EXPECT_NE(passed.find("\"48200\""), std::string::npos) << "Mia's score on her card: " << passed;

    EXPECT_EQ(run.nthDump(2).find("FriendPassedLayer"), std::string::npos) << "closed, the chain goes on";
}

}  // namespace
