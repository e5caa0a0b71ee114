// The program from its start against a fresh server: a guest registered and logged in, the weekly ranking with the
// new player's guide around its start button, and the pre-round screen behind it; and the same in the real window
// with real mouse clicks where Xvfb is installed.
#include "support/Journey.h"

namespace {

using testsupport::JourneyTest;
using testsupport::JourneyRun;
using testsupport::XvfbDisplay;

// Where the ranking's start button and the login screen's guest button sit (design pixels).
constexpr float kStartX = 307, kStartY = 70;
constexpr float kGuestX = 160, kGuestY = 105;

TEST_F(JourneyTest, AGuestReachesTheMenuAndStartsARound) {
    // The guest is registered and logged in through the network code, against this test's server.
    JourneyRun check = runBubble("--net-check");
    ASSERT_EQ(check.exitCode, 0) << check.output << "\nserver log:\n" << server.readLog();
    EXPECT_TRUE(check.shows("net check passed")) << check.output;

    const JourneyRun run = runScript("wait 1\n"
                                     "expect Weekly Ranking\n"
                                     "expect Tap here to play!\n"
                                     "tap 307 70\n"
                                     "wait 1\n"
                                     "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.shows("===FriendsRankLayer showEnterGameGuide===")) << run.output;
    EXPECT_TRUE(run.shows("GamePropsLayer")) << "the guide's start opens the pre-round screen: " << run.output;
}

TEST_F(JourneyTest, TheRealWindowTakesRealClicks) {
    if (!XvfbDisplay::isAvailable()) GTEST_SKIP() << "Xvfb and xdotool are not installed (scripts/setup.sh)";
    XvfbDisplay display;
    ASSERT_TRUE(display.start()) << "Xvfb did not start";
    // A first start: the test clicks the guest button once the first dump is out, and start once the second is;
    // the script gives each click three seconds to take effect.
    ASSERT_TRUE(startWindow(display,
                            "wait 1\n"
                            "dump\n"
                            "wait 3\n"
                            "expect Weekly Ranking\n"
                            "dump\n"
                            "wait 3\n"
                            "dump\n"))
        << window.readAll(1);
    ASSERT_TRUE(window.waitForLine("--- end of dump ---", 30)) << window.readAll(1);
    EXPECT_TRUE(clickDesign(display, kGuestX, kGuestY));
    ASSERT_TRUE(window.waitForLine("--- end of dump ---", 30)) << window.readAll(1);
    EXPECT_TRUE(clickDesign(display, kStartX, kStartY));
    const JourneyRun run = finishWindow();
    display.stop();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.shows("--- dump (line 2) ---\nLoadingScene")) << run.output;
    EXPECT_TRUE(run.shows("--- dump (line 5) ---\nUIScene")) << "the click on the guest button logged in: "
                                                              << run.output;
    EXPECT_TRUE(run.shows("GamePropsLayer")) << "the click on start opened the pre-round screen: " << run.output;
}

}  // namespace
