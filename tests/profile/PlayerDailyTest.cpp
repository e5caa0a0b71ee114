// The daily login streak (whole calendar days, across year ends) and the daily quests.
#include "ProfileFixture.h"
#include "framework/Preferences/Preferences.h"

namespace {
// Seconds since the epoch of a UTC calendar time.
int64_t at(int year, int month, int day, int hour = 10, int minute = 0) {
    std::tm t{};
    // struct tm counts years from 1900 and months from 0, so March 2026 becomes 126 and 2.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // timegm() reads the fields as UTC, unlike mktime(), so the result does not depend on the time
    // zone of the machine.
    return static_cast<int64_t>(timegm(&t));
}
}  // namespace

using PlayerDailyTest = ProfileFixture;

// Shows that the rule compares calendar days, not elapsed hours. Two minutes across midnight make
// a reward due and keep the streak, while almost 24 hours within one day do not. A skipped day
// makes it due but sets the streak to 0, and a last reward in the future makes nothing due and
// changes nothing.
TEST_F(PlayerDailyTest, LoginRewardDueOncePerCalendarDay) {
    struct Case {
        const char* what;
        int64_t last;
        int64_t now;
        bool due;
        int countAfter;  // starting from a streak of 3
    } cases[] = {
        {"first ever", 0, at(2026, 3, 4), true, 0},
        {"earlier today", at(2026, 3, 4, 0, 1), at(2026, 3, 4, 23, 59), false, 3},
        {"yesterday late", at(2026, 3, 3, 23, 59), at(2026, 3, 4, 0, 1), true, 3},
        {"two days ago", at(2026, 3, 2), at(2026, 3, 4), true, 0},
        {"new year's eve to new year's day", at(2026, 12, 31, 23), at(2027, 1, 1, 8), true, 3},
        {"a new year gap of two days", at(2026, 12, 30), at(2027, 1, 1), true, 0},
        {"a year later, same day", at(2026, 3, 4), at(2027, 3, 4), true, 0},
        {"29 Feb to 1 Mar", at(2028, 2, 29), at(2028, 3, 1), true, 3},
        {"clock before the last reward", at(2026, 3, 5), at(2026, 3, 4), false, 3},
        {"last reward a year ahead", at(2027, 3, 4), at(2026, 3, 4), false, 3},
    };
    // State is seeded afresh for each case, because the question itself may change it:
    // isNeedShowRewardLayer() also clears a broken streak. The count is therefore read after that
    // call.
    for (const Case& c : cases) {
        player()->setConsecutiveCount(3);
        player()->setLastRewardTime(static_cast<int>(c.last));
        setNow(c.now);
        EXPECT_EQ(player()->isNeedShowRewardLayer(), c.due) << c.what;
        EXPECT_EQ(player()->getConsecutiveCount(), c.countAfter) << c.what;
    }
}

TEST_F(PlayerDailyTest, CollectingAdvancesTheStreakAndTheSeventhDayStartsOver) {
    setNow(at(2026, 3, 1));
    ASSERT_TRUE(player()->isNeedShowRewardLayer());
    // On day d the streak reads d - 1 before collecting, and dailyRewardHandle() adds one and
    // stores the time. Asking again on the same day then gives false.
    for (int day = 1; day <= 7; ++day) {
        setNow(at(2026, 3, day));
        ASSERT_TRUE(player()->isNeedShowRewardLayer()) << day;
        EXPECT_EQ(player()->getConsecutiveCount(), day - 1);
        player()->dailyRewardHandle();
        EXPECT_FALSE(player()->isNeedShowRewardLayer()) << day;
        EXPECT_EQ(player()->getLastRewardTime(), at(2026, 3, day));
    }
    // Collected on day 7: the stored 7 reads as 0.
    EXPECT_EQ(player()->getConsecutiveCount(), 0);
    // Values beyond 7 read as 0 as well, so an out-of-range stored count cannot reach a caller.
    player()->setConsecutiveCount(9);
    EXPECT_EQ(player()->getConsecutiveCount(), 0);
}

// The first two slots depend on the weekday, the other five do not. The seven cases cover one
// whole week, from Monday the 2nd to Sunday the 8th.
TEST_F(PlayerDailyTest, QuestSlotsFollowTheWeekday) {
    struct Case {
        int day;  // March 2026: the 2nd is a Monday
        int first, second;
    } cases[] = {{2, 3001, 3004}, {3, 3003, 3004}, {4, 3003, 3005}, {5, 3002, 3006},
                 {6, 3001, 3006}, {7, 3001, 3007}, {8, 3002, 3005}};
    for (const Case& c : cases) {
        setNow(at(2026, 3, c.day));
        EXPECT_EQ(player()->getDailyQuestType(0), c.first) << c.day;
        EXPECT_EQ(player()->getDailyQuestType(1), c.second) << c.day;
    }
    int fixed[] = {3012, 3011, 3010, 3013, 3014};
    // Slots 2 to 6 map to indexes 0 to 4 of the table.
    for (int slot = 2; slot <= 6; ++slot) EXPECT_EQ(player()->getDailyQuestType(slot), fixed[slot - 2]);
}

// One number per quest carries both progress and state: zero or more is progress, -1 means
// completed and -2 means the reward was collected. The setter turns a value that reaches the
// quest's total into -1, so 250001 against a total of 250000 is not kept as a count.
TEST_F(PlayerDailyTest, QuestProgressCompletesAndResetsOnANewDay) {
    setNow(at(2026, 3, 4, 9));
    EXPECT_EQ(player()->getDailyQuestAchieveById(3009), 0);
    player()->setDailyQuestAchieveById(3009, 5);
    player()->setDailyQuestAchieveById(3014, 1);         // total 1: completed at once
    player()->setDailyQuestAchieveById(3012, 250001);    // beyond the total
    player()->setDailyQuestAchieveById(3001, -2);        // reward collected
    EXPECT_EQ(player()->getDailyQuestAchieveById(3009), 5);
    EXPECT_EQ(player()->getDailyQuestAchieveById(3014), -1);
    EXPECT_EQ(player()->getDailyQuestAchieveById(3012), -1);
    EXPECT_EQ(player()->getDailyQuestAchieveById(3001), -2);
    player()->setDailyQuestAchieveById(3999, 4);  // not a quest: ignored
    // The fallback -7 comes back, which shows that the unknown id left no entry in the store.
    EXPECT_EQ(Preferences::sharedPreferences()->getIntForKey("prefs_key_daily_quest_id_3999", -7), -7);

    setNow(at(2026, 3, 4, 23, 59));
    EXPECT_EQ(player()->getDailyQuestAchieveById(3009), 5);  // still today
    // Two minutes later, but past midnight. The reset happens on reading, with no call needed at
    // the change of day, and it covers completed and collected quests too.
    setNow(at(2026, 3, 5, 0, 1));
    EXPECT_EQ(player()->getDailyQuestAchieveById(3014), 0);  // first read of a new day resets all
    EXPECT_EQ(player()->getDailyQuestAchieveById(3009), 0);
    EXPECT_EQ(player()->getDailyQuestAchieveById(3001), 0);
}

// The totals explain the completions above: 3014 needs 1 and 3012 needs 250000. The id 3015 gets
// -1 and 0, the answer for an id without a quest.
TEST_F(PlayerDailyTest, QuestTableTotalsAndRewards) {
    struct Case {
        int id, total, reward;
    } cases[] = {{3001, 500, 500},  {3004, 300, 1000}, {3006, 150, 1000},   {3009, 12, 500}, {3010, 25, 1000},
                 {3011, 8, 500},    {3012, 250000, 500}, {3013, 800, 1000}, {3014, 1, 500},  {3015, -1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(player()->getDailyQuestTotalById(c.id), c.total) << c.id;
        EXPECT_EQ(player()->getDailyQuestRewardById(c.id), c.reward) << c.id;
    }
}
