// Wealth, hearts and their recovery, experience levels, pets and game attempts.
#include <climits>

#include "ProfileFixture.h"
#include "framework/Preferences/Preferences.h"

using PlayerWealthTest = ProfileFixture;

// Checks the player's stored numbers at their limits: a test writes a state through the Player
// singleton, runs an operation and reads the result back, sometimes straight from Preferences. The
// fixture gives a fresh store and a manual clock, so tests start from 5000 money and 10 crystals,
// and time stands still until setNow is called. The recovery tests rest on two values that have to
// agree: the heart count and the stamina time from which the next heart is counted.
TEST_F(PlayerWealthTest, BalancesRefuseToGoNegativeAndSumIn64Bits) {
    Player* p = player();
    EXPECT_FALSE(p->setRecMoney(-1));
    EXPECT_EQ(p->getRecMoney(), 5000);
    EXPECT_FALSE(p->consumeRecCrystal(11));
    EXPECT_EQ(p->getRecCrystal(), 10);
    EXPECT_TRUE(p->consumeRecCrystal(10));
    EXPECT_EQ(p->getRecCrystal(), 0);
    EXPECT_TRUE(p->addRecMoney(-5000));
    EXPECT_EQ(p->getRecMoney(), 0);
    EXPECT_FALSE(p->addRecMoney(-1));
    // A sum beyond the int range is held at the top instead of wrapping negative (and being refused).
    ASSERT_TRUE(p->setRecMoney(INT_MAX - 10));
    EXPECT_TRUE(p->addRecMoney(100));
    EXPECT_EQ(p->getRecMoney(), INT_MAX);
    EXPECT_TRUE(p->addRecCrystal(INT_MAX));
    EXPECT_TRUE(p->addRecCrystal(INT_MAX));
    EXPECT_EQ(p->getRecCrystal(), INT_MAX);
    // Differences are taken in 64 bits too: nothing wraps around to a negative or a small balance.
    p->consumeRecCrystal(INT_MIN);
    // INT_MAX - INT_MIN is 4294967295 in 64 bits and is held at INT_MAX; in 32 bits it would wrap
    // to -1.
    EXPECT_EQ(p->getRecCrystal(), INT_MAX);
    ASSERT_TRUE(p->setRecCrystal(5));
    EXPECT_FALSE(p->consumeRecCrystal(INT_MAX));
    EXPECT_EQ(p->getRecCrystal(), 5);
}

TEST_F(PlayerWealthTest, HeartsNeverGoBelowZeroOrWrap) {
    Player* p = player();
    p->setRecHoney(2);
    // In unsigned arithmetic 2 - 5 would give 4294967293 hearts, so the sum has to be held at
    // zero.
    p->addRecHoney(-5);
    EXPECT_EQ(p->getRecHoney(), 0u);
    // The limit of five applies to timed recovery only; hearts added directly may exceed it.
    p->addRecHoney(20);
    EXPECT_EQ(p->getRecHoney(), 20u);
    p->setRecHoney(static_cast<unsigned>(-1));  // a wrapped value from a caller's unsigned arithmetic
    EXPECT_EQ(p->getRecHoney(), static_cast<unsigned>(INT_MAX));
    Preferences::sharedPreferences()->setIntForKey("prefs_key_honey", -4);  // a corrupt store
    EXPECT_EQ(p->getRecHoney(), 0u);
    EXPECT_FALSE(p->consumeHoneyForRound());
    EXPECT_EQ(p->getRecHoney(), 0u);
}

TEST_F(PlayerWealthTest, HeartsRecoverOneEvery900SecondsUpToFive) {
    // Whole periods of 900 s become hearts and the remainder stays on the stamina time. With 1
    // heart and 2705 s, 2705 / 900 gives 3 hearts and 5 s left, so the stamina time lands at now -
    // 5 and the next heart is due in 895 s.
    struct Case {
        unsigned hearts;
        int elapsed;
        unsigned heartsAfter;
        int staminaAfter;  // relative to now
        int toNext;
    } cases[] = {
        {3, 1900, 5, 0, 0},      // two periods fill up: recovery stops at now
        {4, 1000, 5, 0, 0},      // one period fills up
        {3, 1000, 4, -100, 800}, // one period used, 100 s into the next
        {0, 899, 0, -899, 1},    // not yet
        {0, 900, 1, 0, 900},
        {1, 3 * 900 + 5, 4, -5, 895},
        {0, 100000000, 5, 0, 0},  // a very long absence
    };
    for (const Case& c : cases) {
        player()->setRecHoney(c.hearts);
        Player::setCurrentStaminaTime(static_cast<long>(now() - c.elapsed));
        Player::HoneyRecovery r = player()->applyHoneyRecovery(static_cast<long>(now()));
        EXPECT_EQ(player()->getRecHoney(), c.heartsAfter) << c.hearts << " hearts, " << c.elapsed << " s";
        EXPECT_EQ(Player::getCurrentStaminaTime() - now(), c.staminaAfter) << c.hearts << " hearts, " << c.elapsed;
        EXPECT_EQ(r.secondsToNext, c.toNext) << c.hearts << " hearts, " << c.elapsed << " s";
        // Only hearts really gained count: 100000000 s hold 111111 periods, yet added must be 5.
        EXPECT_EQ(r.added, static_cast<int>(c.heartsAfter - c.hearts));
    }
}

TEST_F(PlayerWealthTest, RecoveryFollowsTheClockStepByStep) {
    player()->setRecHoney(5);
    ASSERT_TRUE(player()->consumeHoneyForRound());  // starts the recovery now
    ASSERT_TRUE(player()->consumeHoneyForRound());
    EXPECT_EQ(player()->getRecHoney(), 3u);
    EXPECT_EQ(Player::getCurrentStaminaTime(), now());
    int64_t start = now();
    // Applying recovery each minute must not lose the partial period. Minute 15 brings the fourth
    // heart and moves the stamina time to start + 900, minute 30 brings the fifth, and the last
    // ten minutes change nothing.
    for (int minute = 1; minute <= 40; ++minute) {
        setNow(start + minute * 60);
        player()->applyHoneyRecovery(static_cast<long>(now()));
    }
    EXPECT_EQ(player()->getRecHoney(), 5u);  // 2400 s: two hearts
    EXPECT_EQ(Player::getCurrentStaminaTime(), start + 1800);  // full at minute 30
    // A full stock does not move the stamina time.
    setNow(start + 5000);
    EXPECT_TRUE(player()->applyHoneyRecovery(static_cast<long>(now())).full);
    EXPECT_EQ(Player::getCurrentStaminaTime(), start + 1800);
}

TEST_F(PlayerWealthTest, RoundStartWithFullHeartsUsesTheServerClock) {
    TimeUtils::s_phoneServerTimeDiff = 120;  // the device runs two minutes ahead
    player()->setRecHoney(5);
    ASSERT_TRUE(player()->consumeHoneyForRound());
    EXPECT_EQ(Player::getCurrentStaminaTime(), now() - 120);
    EXPECT_EQ(player()->getRecHoney(), 4u);
    // With fewer than five the running recovery is kept.
    Player::setCurrentStaminaTime(1);
    // The stock is 4 here, so the marker value 1 must survive; a restart at this point would throw
    // away time already waited.
    ASSERT_TRUE(player()->consumeHoneyForRound());
    EXPECT_EQ(Player::getCurrentStaminaTime(), 1);
}

TEST_F(PlayerWealthTest, RecoveryRestartsWhenTheClockWentBack) {
    player()->setRecHoney(2);
    // A stamina time in the future makes the elapsed time negative. Without a restart from now,
    // the next heart would be 5900 s away instead of 900.
    Player::setCurrentStaminaTime(static_cast<long>(now() + 5000));
    Player::HoneyRecovery r = player()->applyHoneyRecovery(static_cast<long>(now()));
    EXPECT_EQ(r.added, 0);
    EXPECT_EQ(r.secondsToNext, 900);
    EXPECT_EQ(Player::getCurrentStaminaTime(), now());
}

TEST_F(PlayerWealthTest, LevelThresholdsAndProgress) {
    // Level n starts at 200 * (n - 1) * n experience, and progress is the percentage of the way to
    // the next level, rounded down: 799 is 399 of 800 into level 2, so 49. For UINT_MAX the next
    // level would start at 4295718000, which no longer fits 32 bits.
    struct Case {
        unsigned exp, level, progress;
    } cases[] = {{0, 1, 0},      {399, 1, 99},   {400, 2, 0},    {799, 2, 49},  {1199, 2, 99},
                 {1200, 3, 0},   {2400, 4, 0},   {4000, 5, 0},   {3999, 4, 99}, {UINT_MAX, 4634, 59}};
    for (const Case& c : cases) {
        EXPECT_EQ(Player::checkLevel(c.exp), c.level) << c.exp;
        EXPECT_EQ(Player::checkUpgradeProgress(c.exp), c.progress) << c.exp;
    }
    player()->setRecExp(100);
    player()->addRecExp(350);
    EXPECT_EQ(player()->getRecExp(), 450u);
}

TEST_F(PlayerWealthTest, PetsLevelsSelectionAndPrices) {
    Player* p = player();
    EXPECT_EQ(p->getPetLevelById(1000), 1);
    EXPECT_EQ(p->getPetLevelById(999), 0);
    EXPECT_TRUE(logged("Assert failed: Player-->petId is not exists."));
    // A selected pet that is locked (or unknown) reads back as the starting pet.
    p->setRecSelectedPet(1004);
    EXPECT_EQ(p->getRecSelectedPet(), 1000);
    EXPECT_EQ(Preferences::sharedPreferences()->getIntForKey("prefs_key_pet_selected", 0), 1000);
    p->setRecSelectedPet(1013);
    EXPECT_EQ(p->getRecSelectedPet(), 1000);
    // The call takes no level but raises the pet by one, so a locked pet goes from 0 to 1 and can
    // then be selected.
    p->setPetLevelById(1004);
    p->setRecSelectedPet(1004);
    EXPECT_EQ(p->getRecSelectedPet(), 1004);
    // Levels rise one at a time up to 10.
    for (int i = 0; i < 15; ++i) p->setPetLevelById(1002);
    EXPECT_EQ(p->getPetLevelById(1002), 10);
    p->setPetLevelById(1000);
    p->setPetLevelById(1013);
    EXPECT_EQ(Preferences::sharedPreferences()->getIntForKey("prefs_key_pet_id_1013", -1), -1);
}

TEST_F(PlayerWealthTest, PetLevelUpPriceTable) {
    // Entry 0 belongs to pet 1001, which gets level 3, and entry 10 to pet 1011, which gets level
    // 10.
    player()->setPetInfo({3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0});
    struct Case {
        int pet, level, price;
    } cases[] = {{1001, 1, 6},   {1004, 9, 30},  {1005, 1, 12},  {1008, 9, 52}, {1009, 1, 40},
                 {1012, 9, 86},  {1001, 0, 12},  // level 0: the pet's own level (3)
                 {1011, 0, 0},   // at level 10 there is no next level
                 {1005, 12, 0},  {1005, -1, 0},  {1000, 1, 0},   {1013, 1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(player()->getPetLevelUpCrystalById(c.pet, c.level), c.price) << c.pet << " L" << c.level;
    }
    EXPECT_TRUE(logged("Assert failed: Player-->getPetLevelUpCrystalById-->petid is not exists."));
    EXPECT_TRUE(logged("Assert failed: Player-->getPetLevelUpCrystalById-->level is out of range."));
}

TEST_F(PlayerWealthTest, GameAttemptsWrapAfterTwenty) {
    Player* p = player();
    ASSERT_TRUE(p->setGameAttempt(19));
    EXPECT_TRUE(p->addGameAttempt());
    EXPECT_EQ(p->getGameAttempt(), 20);
    // The call that finds 20 attempts resets the counter and returns false, so false marks the
    // bingo chance rather than an error.
    EXPECT_FALSE(p->addGameAttempt());
    EXPECT_EQ(p->getGameAttempt(), 0);
    EXPECT_TRUE(logged("Game attemp reached 20, get one money bingo chance!"));
}

TEST_F(PlayerWealthTest, DiscountsOnlyForTheSevenActivities) {
    Player* p = player();
    std::vector<ActivityInfo> list(3);
    list[0].type = 2001;
    list[0].amount = 1500;
    list[1].type = 1999;  // unknown: ignored
    list[1].amount = 7;
    // Type 2007 is one past the seven accepted types, 2000 to 2006, so its amount is ignored and
    // the default of 2000 is returned.
    list[2].type = 2007;
    list[2].amount = 7;
    p->setActivityInfo(list);
    EXPECT_EQ(p->getDiscountAmount(2001), 1500);
    EXPECT_TRUE(p->getIsDiscount(2001));
    EXPECT_FALSE(p->getIsDiscount(2000));
    EXPECT_EQ(p->getDiscountAmount(1999), 2000);
    EXPECT_EQ(p->getDiscountAmount(2007), 2000);
    EXPECT_EQ(p->getActivityInfo().size(), 3u);
}

TEST_F(PlayerWealthTest, RankPositionAndFacebookReminder) {
    Player* p = player();
    p->setPlayerUserId("me");
    std::vector<PlayerRankInfo> ranks(3);
    ranks[0].owner = "a";
    ranks[1].owner = "me";
    ranks[2].owner = "b";
    p->setPlayerRankInfo(ranks);
    EXPECT_EQ(p->getPlayerRankNum(), 2);
    ranks.erase(ranks.begin() + 1);
    p->setPlayerRankInfo(ranks);
    EXPECT_EQ(p->getPlayerRankNum(), 1);

    p->setIsNeedShowFbDialog(1);
    // This read has a side effect: it also writes 0 to the store, which the next check confirms.
    EXPECT_FALSE(p->getIsNeedShowFbDialog());  // level is not 9999: cleared
    EXPECT_EQ(Preferences::sharedPreferences()->getIntForKey("prefs_key_is_show_fb_dialog", -1), 0);
    p->setRecLevel(9999);
    EXPECT_TRUE(p->getIsNeedShowFbDialog());
    p->setRegType("facebook");
    EXPECT_FALSE(p->getIsNeedShowFbDialog());
}
