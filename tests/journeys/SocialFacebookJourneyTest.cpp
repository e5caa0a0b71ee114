// A guest and Facebook: the reminder that invites a guest to connect (shown on its own: in the game it follows a
// level-up only at the profile's rule), and a guest who connects from the add-friend screen, which binds the
// account to the development Facebook user through the loading scene.
#include "SocialJourney.h"

namespace {

using socialjourney::SocialJourneyTest;
using testsupport::JourneyRun;
namespace tap = socialjourney::tap;

TEST_F(SocialJourneyTest, TheFacebookReminderInvitesAGuestAndClosesOnlyByItsButton) {
    const JourneyRun run = runBubble("--headless --social-showcase facebook-reminder --script " +
                                     writeScript("wait 0.5\n"
                                                 "expect Connect to Facebook\n"
                                                 "expect Play with your friends and send hearts.\n"
                                                 "expect Connect Facebook\n"
                                                 "key back\n"
                                                 "wait 0.5\n"
                                                 "expect Connect to Facebook\n"
                                                 "tap 565 720\n"  // its close button
                                                 "wait 0.5\n"
                                                 "dump\n"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.nthDump(0).find("FacebookBindRemindLayer"), std::string::npos) << run.nthDump(0);
}

TEST_F(SocialJourneyTest, AGuestConnectsFacebookFromTheAddFriendScreen) {
    ASSERT_FALSE(registerPlayer().empty());
    const JourneyRun run = play(socialjourney::PAST_LAST_WEEK + tap::ADD_FRIENDS +
                                "wait 1\n"
                                "expect Connect with Facebook\n"
                                "tap 307 347\n"  // the guest's Facebook button
                                // The Facebook stand-in logs in on a thread of its own, in its own time.
                                "wait 1\n"
                                "wait 600 until Weekly Ranking\n" +
                                socialjourney::PAST_THE_BONUS + tap::ADD_FRIENDS +
                                "wait 1\n"
                                "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << "\nserver log:\n" << server.readLog();
    EXPECT_TRUE(run.shows("AddFriendsLayer-->Connect with Facebook...")) << run.output;
    const std::string screen = socialjourney::subtree(run.nthDump(0), "AddFriendsLayer");
    ASSERT_FALSE(screen.empty()) << run.output;
    EXPECT_EQ(screen.find("add_friend_facebook"), std::string::npos) << "a Facebook player has no button: " << screen;
    EXPECT_TRUE(runBubble("--net-check").shows("(facebook)")) << "the account is bound on the server";
}

}  // namespace
