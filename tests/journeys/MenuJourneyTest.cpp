// The menus from the program's start against a fresh server: a first start (the login buttons, a guest
// registration, the weekly ranking with the new player's guide), a returning start (no buttons), the daily bonus
// shown on entering the ranking once per server day, and the settings' switches kept across a restart. Design
// pixels of the 614x1024 frame.
#include "support/Journey.h"

#include <string>

namespace {

using testsupport::JourneyRun;
using testsupport::JourneyTest;

constexpr const char* TAP_GUEST = "tap 160 105\n";
constexpr const char* TAP_BONUS_REWARD = "tap 307 217\n";
constexpr const char* TAP_BONUS_CLOSE = "tap 569 729\n";
// A player past the new player's guides: entering the ranking shows the pop-ups that are due.
constexpr const char* PAST_THE_GUIDES = "--guide-mark -1";
constexpr const char* TAP_SETTINGS = "tap 47 895\n";
constexpr const char* TAP_MUSIC_SWITCH = "tap 477 633\n";
constexpr const char* TAP_SOUND_SWITCH = "tap 477 553\n";

using MenuJourneyTest = JourneyTest;
using testsupport::occurrences;

TEST_F(MenuJourneyTest, AFirstStartRegistersAGuestAndOpensTheMainScreen) {
    const JourneyRun run = runScript(std::string("wait 0.5\n"
                                                 "dump\n") +
                                     TAP_GUEST +
                                     "wait 1\n"
                                     "expect Weekly Ranking\n"
                                     "expect Tap here to play!\n"
                                     "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << "\nserver log:\n" << server.readLog();
    const std::string login = run.dumpAt(2);
    EXPECT_NE(login.find("LoginLayer"), std::string::npos) << run.output;
    EXPECT_EQ(occurrences(login, "ScaleMenuItemSprite"), 2) << "the guest and Facebook buttons: " << login;
    const std::string menu = run.dumpAt(7);
    EXPECT_NE(menu.find("UIScene"), std::string::npos) << run.output;
    EXPECT_NE(menu.find("FriendsRankLayer #8084"), std::string::npos) << "the main screen: " << menu;
    EXPECT_NE(menu.find("GuideBaseLayer"), std::string::npos) << "a new player's guide: " << menu;
    EXPECT_EQ(menu.find("DailyBonusLayer"), std::string::npos) << "no pop-up during the guide: " << menu;
    EXPECT_NE(menu.find("\"5000\""), std::string::npos) << "the top bar's coins: " << menu;
}

TEST_F(MenuJourneyTest, AReturningPlayerLogsInWithoutButtons) {
    ASSERT_EQ(runScript(std::string("wait 0.5\n") + TAP_GUEST + "wait 1\nexpect Weekly Ranking\n").exitCode, 0);
    const JourneyRun again = runScript("wait 0\n"
                                       "dump\n"
                                       "wait 1\n"
                                       "expect Weekly Ranking\n");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const std::string login = again.dumpAt(2);
    EXPECT_NE(login.find("LoginLayer"), std::string::npos) << again.output;
    EXPECT_EQ(login.find("ScaleMenuItemSprite"), std::string::npos) << "no buttons for a returning player: " << login;
    EXPECT_NE(login.find("Armature"), std::string::npos) << "the waiting pane's bear: " << login;
    EXPECT_NE(again.output.find("=====>login start<====="), std::string::npos);
    EXPECT_EQ(again.output.find("=====>register start<====="), std::string::npos);
}

// The server judges the day: entering the ranking shows the bonus when the server's day has none collected yet;
// a second start on the same server day shows none; the next day pays the streak's second day.
TEST_F(MenuJourneyTest, TheDailyBonusIsCollectedOncePerServerDay) {
    const long long day = 1'800'000'000;  // 2027-01-15 08:00 UTC
    setServerClock(day);
    const std::string collect = std::string(TAP_BONUS_REWARD) + "wait 2\n";
    const JourneyRun first = runScript(std::string("wait 0.5\n") + TAP_GUEST + "wait 1\nexpect 5000\n" + collect +
                                           "expect 5100\n",
                                       PAST_THE_GUIDES);
    ASSERT_EQ(first.exitCode, 0) << first.output << "\nserver log:\n" << server.readLog();
    EXPECT_TRUE(first.shows("DailyBonusLayer--->getDailyLoginRewardCmdCallback")) << first.output;

    setServerClock(day + 3600);
    const JourneyRun sameDay = runScript("wait 1\nexpect 5100\ndump\n" + collect + "expect 5100\n");
    ASSERT_EQ(sameDay.exitCode, 0) << sameDay.output;
    const std::string ranking = sameDay.dumpAt(3);
    EXPECT_NE(ranking.find("FriendsRankLayer"), std::string::npos) << sameDay.output;
    EXPECT_EQ(ranking.find("DailyBonusLayer"), std::string::npos) << "collected today: no bonus shown " << ranking;
    EXPECT_FALSE(sameDay.shows("getDailyLoginReward")) << sameDay.output;

    setServerClock(day + 86400);
    const JourneyRun nextDay = runScript("wait 1\nexpect 5100\n" + collect + "expect 5300\n");
    EXPECT_EQ(nextDay.exitCode, 0) << nextDay.output;
}

TEST_F(MenuJourneyTest, TheSettingsSwitchesSurviveARestart) {
    const JourneyRun first = runScript(std::string("wait 0.5\n") + TAP_GUEST + "wait 1\n" + TAP_BONUS_CLOSE +
                                           "wait 1\n" + TAP_SETTINGS +
                                           "wait 1\n"
                                           "dump\n" +
                                           TAP_MUSIC_SWITCH + "wait 0.2\n" + TAP_SOUND_SWITCH + "wait 0.2\n",
                                       PAST_THE_GUIDES);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string before = first.dumpAt(8);
    ASSERT_NE(before.find("SettingLayer"), std::string::npos) << first.output;
    EXPECT_EQ(occurrences(before, "\"Off\""), 1) << "only Facebook is off for a guest: " << before;

    // Today's bonus is still due (it was closed, not collected): it shows again first.
    const JourneyRun second =
        runScript(std::string("wait 1\n") + TAP_BONUS_CLOSE + "wait 1\n" + TAP_SETTINGS + "wait 1\ndump\n");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::string after = second.dumpAt(6);
    ASSERT_NE(after.find("SettingLayer"), std::string::npos) << second.output;
    EXPECT_EQ(occurrences(after, "\"Off\""), 3) << "music and sound stay off: " << after;
}

}  // namespace
