// Gifts and friend requests against the demo population: the hearts and coins the demo friends sent are accepted
// one by one and all at once and credited on the server; a friend request from another account, accepted on the
// screen, makes both friends.
#include <algorithm>

#include "SocialJourney.h"

namespace {

using socialjourney::ServerAccount;
using socialjourney::SocialJourneyTest;
using testsupport::JourneyRun;
using testsupport::occurrences;
namespace tap = socialjourney::tap;

TEST_F(SocialJourneyTest, GiftsAcceptedOneByOneAndAllAreCreditedAndTheListEmpties) {
    ASSERT_FALSE(registerPlayer().empty());
    const StoredProfile before = storedProfile();
    const JourneyRun run = play(socialjourney::PAST_LAST_WEEK + tap::GIFTS +
                                "wait 1\n"
                                "expect Gifts (3)\n"
                                "expect Sent 1 bee.\n"
                                "expect Sent 200 coins.\n" +
                                tap::GIFTS_FIRST_ACCEPT +
                                "wait 1\n"
                                "expect Gifts (2)\n"
                                "dump\n" +
                                tap::GIFTS_ACCEPT_ALL +
                                "wait 1\n"
                                "expect Gifts (0)\n"
                                "expect No gifts yet.\n"
                                "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << "\nserver log:\n" << server.readLog();
    const std::string afterOne = run.nthDump(0);
    EXPECT_EQ(occurrences(afterOne, "\"Sent 1 bee.\""), 1) << "one heart left beside the coins: " << afterOne;
    const std::string afterAll = run.nthDump(1);
    EXPECT_EQ(afterAll.find("\"Accept\""), std::string::npos) << "no gift rows are left: " << afterAll;
    EXPECT_EQ(afterAll.find("\"Accept all\""), std::string::npos) << "accept-all hides on an empty list";
    EXPECT_NE(afterAll.find("\"5200\""), std::string::npos) << "the top bar shows the coins: " << afterAll;
    EXPECT_NE(afterAll.find("\"+2\""), std::string::npos) << "two hearts above the five: " << afterAll;

    const StoredProfile after = storedProfile();
    EXPECT_EQ(after.money, before.money + 200);
    EXPECT_EQ(after.honey, before.honey + 2);
    EXPECT_EQ(after.crystal, before.crystal);
}

TEST_F(SocialJourneyTest, AFriendRequestAcceptedOnTheScreenMakesBothFriends) {
    const std::string me = registerPlayer();
    ASSERT_FALSE(me.empty());
    ServerAccount other(server);
    std::string why;
    ASSERT_TRUE(other.create(why, socialjourney::BEA)) << why;
    ASSERT_EQ(other.command({{"cmd", "addFriend"}, {"targetid", me}}).value("errno", -1), 0);

    // The demo's request came first; the other account's is the second row.
    const JourneyRun run = play(socialjourney::PAST_LAST_WEEK + tap::GIFTS + "wait 1\n" + tap::GIFTS_MESSAGE_TAB +
                                "wait 1\n"
                                "expect Messages (2)\n"
                                "expect ID: " + other.getId() + "\n"
                                "tap 357 528\n"
                                "wait 1\n"
                                "expect Messages (1)\n"
                                "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << "\nserver log:\n" << server.readLog();
    EXPECT_EQ(run.nthDump(0).find("ID: " + other.getId()), std::string::npos) << "the answered request is gone";

    // Seen from both sides: the player's ranking lists the new friend, whose id the add-friend screen now refuses;
    // the other account has the player among its friends.
    const JourneyRun again = play(socialjourney::PAST_THE_BONUS + "dump\n" +
                                  socialjourney::addFriendSteps(other.getId()) + "expect You are already friends.\n");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.nthDump(0).find("\"Bea\""), std::string::npos) << "the new friend's row: " << again.nthDump(0);
    const std::vector<std::string> friends = other.owners("getFriends");
    EXPECT_NE(std::find(friends.begin(), friends.end(), me), friends.end()) << "the other account has the player";
}

}  // namespace
