// Adding a friend by id, typed on the add-friend screen: a good id sends the request, which arrives on the other
// account; an empty id, one with other characters than digits and the player's own id are refused on the screen
// and nothing is sent.
#include "SocialJourney.h"

namespace {

using socialjourney::json;
using socialjourney::ServerAccount;
using socialjourney::SocialJourneyTest;
using testsupport::JourneyRun;
namespace tap = socialjourney::tap;

TEST_F(SocialJourneyTest, AFriendRequestSentByIdArrivesOnTheOtherAccount) {
    const std::string me = registerPlayer();
    ASSERT_FALSE(me.empty());
    ServerAccount other(server);
    std::string why;
    ASSERT_TRUE(other.create(why)) << why;

    const JourneyRun run =
        play(socialjourney::PAST_LAST_WEEK + socialjourney::addFriendSteps(other.getId()) + "expect Friend request sent!\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << "\nserver log:\n" << server.readLog();

    // Beside the demo's welcome request, the player's.
    const json messages = other.command({{"cmd", "getMessage"}});
    int fromPlayer = 0;
    for (const json& m : messages.value("data", json::array())) fromPlayer += m.value("sender", "") == me;
    EXPECT_EQ(fromPlayer, 1) << messages.dump();
}

TEST_F(SocialJourneyTest, BadIdsAreRefusedOnTheScreenAndNothingIsSent) {
    const std::string me = registerPlayer();
    ASSERT_FALSE(me.empty());
    struct Case {
        std::string typed, refusal;
    };
    const Case cases[] = {
        {"", "Type your friend's ID first."},
        {"12ab", "An ID has digits only."},
        {"-1", "An ID has digits only."},  // a sign is no digit either
        {me, "That is your own ID."},
    };
    std::string script = socialjourney::PAST_LAST_WEEK;
    for (const Case& c : cases)
        script += socialjourney::addFriendSteps(c.typed) + "expect " + c.refusal + "\n" + tap::ADD_FRIEND_CLOSE + "wait 0.5\n";
    const JourneyRun run = play(script);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    for (const std::string& cmd : commandsOf(me)) EXPECT_NE(cmd, "addFriend") << "a refused id was sent";
}

}  // namespace
