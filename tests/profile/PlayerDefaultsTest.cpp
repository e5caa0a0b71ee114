// Every profile value with its default on a fresh installation, what resetFile() writes (memory and store agree),
// what it leaves alone, and a restart that reopens the same store.
#include <functional>

#include "ProfileFixture.h"
#include "framework/Preferences/Preferences.h"

namespace {
Preferences* prefs() { return Preferences::sharedPreferences(); }

// One row of the profile table. Values of different types are all turned into text, so a single
// loop can compare them and name the one that differs.
struct Value {
    const char* name;
    // A function and not a stored result, because the value has to be read at the moment of the
    // check, for example after a reset.
    std::function<std::string()> read;  // through the profile
    const char* fresh;                  // on a fresh installation
};

// Takes long long so that the signed and unsigned getters in the table can share it without losing
// range.
std::string s(long long v) { return std::to_string(v); }
std::string b(bool v) { return v ? "true" : "false"; }

// Builds the table that both the fresh-installation test and the reset test walk through, so the
// two are held to the same defaults. The rows read from the Player singleton at the time they are
// called. A new profile value needs a row here and, to make the reset check meaningful, a setter
// in changeEverything().
std::vector<Value> profileValues() {
    Player* p = Player::getInstance();
    return {
        {"user id", [p] { return p->getPlayerUserId(); }, ""},
        {"password", [p] { return p->getPassword(); }, ""},
        {"user name", [p] { return p->getUserName(); }, "guest"},
        {"register type", [p] { return p->getRegType(); }, "local"},
        {"money", [p] { return s(p->getRecMoney()); }, "5000"},
        {"crystal", [p] { return s(p->getRecCrystal()); }, "10"},
        {"level", [p] { return s(p->getRecLevel()); }, "1"},
        {"experience", [p] { return s(p->getRecExp()); }, "0"},
        {"honey", [p] { return s(p->getRecHoney()); }, "5"},
        {"selected pet", [p] { return s(p->getRecSelectedPet()); }, "1000"},
        {"pet 1000 level", [p] { return s(p->getPetLevelById(1000)); }, "1"},
        {"pet 1001 level", [p] { return s(p->getPetLevelById(1001)); }, "0"},
        {"pet 1012 level", [p] { return s(p->getPetLevelById(1012)); }, "0"},
        {"recovery time", [p] { return s(p->getRecRecoverySt()); }, "8400"},
        {"last login time", [p] { return s(p->getLastLoginTime()); }, "60"},
        {"last play time", [p] { return s(p->getLastPlayTime()); }, "30000"},
        {"last score", [p] { return s(p->getLastScore()); }, "0"},
        {"highest score", [p] { return s(p->getHighestScore()); }, "0"},
        {"weekly highest", [p] { return s(p->getWeeklyHighestScore()); }, "0"},
        {"game attempts", [p] { return s(p->getGameAttempt()); }, "0"},
        {"last reward time", [p] { return s(p->getLastRewardTime()); }, "0"},
        {"consecutive count", [p] { return s(p->getConsecutiveCount()); }, "0"},
        {"gold trigger time", [p] { return s(p->getGoldTriggerTime()); }, "0"},
        {"stamina time", [] { return s(Player::getCurrentStaminaTime()); }, "0"},
        {"message side", [p] { return b(p->getIsNotificationMessageSelected()); }, "false"},
        {"sound", [p] { return b(p->getSoundEnabled()); }, "true"},
        {"music", [p] { return b(p->getMusicEnabled()); }, "true"},
        {"tool revive", [p] { return b(p->getToolReviveEnabled()); }, "false"},
        {"tool random", [p] { return b(p->getToolRandomEnabled()); }, "false"},
        {"tool magic", [p] { return b(p->getToolMagicPopEnabled()); }, "false"},
        {"tool sally", [p] { return b(p->getToolSallyEnabled()); }, "false"},
        {"tool power", [p] { return b(p->getToolPowerPopEnabled()); }, "false"},
        {"tool long aim line", [p] { return b(p->getToolLongAimLineEnabled()); }, "false"},
        {"tool time slow", [p] { return b(p->getToolTimeSlowEnabled()); }, "false"},
        {"tool vacuum", [p] { return b(p->getToolVacuumPopEnabled()); }, "false"},
        {"tool thunder", [p] { return b(p->getToolThunderPopEnabled()); }, "false"},
        {"rebind mark", [p] { return b(p->getIsReBindFacebook()); }, "false"},
        {"guide mark", [p] { return s(p->getShouldShowGuideMark()); }, "0"},
        // Memory-only values.
        {"session id", [p] { return p->getSessionId(); }, ""},
        {"register time", [p] { return s(p->getRegTime()); }, "2014"},
        {"temp money", [p] { return s(p->getTempMoney()); }, "-1"},
        {"temp crystal", [p] { return s(p->getTempCrystal()); }, "-1"},
        {"gift count", [p] { return s(p->getGiftNum()); }, "0"},
        {"message count", [p] { return s(p->getMsgNum()); }, "0"},
        {"game status", [p] { return s(p->getGameStatus()); }, "-1"},
        {"bee receiver", [p] { return p->getBeeReceiverID(); }, ""},
        {"level-up flag", [p] { return b(p->getIsPlayerLevelUp()); }, "false"},
        {"history-high flag", [p] { return b(p->getIsGetHistoryHighScore()); }, "false"},
        {"beyond-friend flag", [p] { return b(p->getIsPlayerBeyondFriend()); }, "false"},
        {"event-shown flag", [p] { return b(p->getHasShowEvnet()); }, "false"},
        {"discount 2000", [p] { return s(p->getDiscountAmount(2000)); }, "2000"},
        {"discount 2006", [p] { return s(p->getDiscountAmount(2006)); }, "2000"},
        {"pet level-up id", [p] { return s(p->getPetLevelUpId()); }, "0"},
        {"random booster kind", [p] { return s(p->getToolRandomType()); }, "0"},
        {"show ads", [p] { return b(p->getIsShowADs()); }, "false"},
        {"bind request", [p] { return b(p->getIsBindFacebook()); }, "false"},
    };
}

// Changes every value above to something else.
void changeEverything(Player* p) {
    // The values differ from the defaults in the table, so a reset that forgets one of these
    // fields shows up. Sound, music, the rebind mark and the guide mark are not touched here; the
    // reset test sets them itself because they must survive.
    p->setPlayerUserId("u42");
    p->setPassword("pw");
    p->setUserName("Ann");
    p->setRegType("facebook");
    p->setRecMoney(1);
    p->setRecCrystal(2);
    p->setRecLevel(3);
    p->setRecExp(4);
    p->setRecHoney(2);
    // Twelve levels for the pets 1001 to 1012 in that order, so 1003 gets level 3 and 1012, the
    // last, gets 2. Pet 1000 is not part of the list.
    p->setPetInfo({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2});
    p->setRecSelectedPet(1003);
    p->setRecRecoverySt(1);
    p->setLastLoginTime(2);
    p->setLastPlayTime(3);
    p->setLastScore(4);
    p->setHighestScore(5);
    p->setWeeklyHighestScore(6);
    p->setGameAttempt(7);
    p->setLastRewardTime(8);
    p->setConsecutiveCount(3);
    p->setIsNotificationMessageSelected(true);
    p->setToolVacuumPopEnabled(true);
    p->setToolThunderPopEnabled(true);
    p->setSessionId("sess");
    p->setRegTime(1);
    p->setTempMoney(9);
    p->setTempCrystal(9);
    p->setGiftNum(3);
    p->setMsgNum(3);
    p->setGameStatus(2);
    p->setBeeReceiverID("friend");
    p->setIsPlayerLevelUp(true);
    p->setIsGetHistoryHighScore(true);
    p->setIsPlayerBeyondFriend(true);
    p->setHasShowEvent(true);
    p->setDiscountAmount(2003, 1500);
    p->setPetLevelUpId(1004);
}
}  // namespace

using PlayerDefaultsTest = ProfileFixture;

// Relies on the fixture starting with an empty store, so what the getters return are their own
// defaults.
TEST_F(PlayerDefaultsTest, FreshInstallationHasEveryDefault) {
    for (const Value& v : profileValues()) EXPECT_EQ(v.read(), v.fresh) << v.name;
    EXPECT_FALSE(player()->getIsFBPlayer());
    // Read directly from the store with fallbacks that equal the expected result, as a caller
    // would do on a first start.
    EXPECT_EQ(prefs()->getStringForKey("ref", ""), "");
    EXPECT_EQ(prefs()->getStringForKey("User_ID", "0"), "0");
}

// Goes around the Player getters and reads the store by key. Those names are the format of saved
// profiles: renaming one would make existing installations lose the value, and this test would
// fail.
TEST_F(PlayerDefaultsTest, SettersWriteUnderTheirKeys) {
    changeEverything(player());
    struct Key {
        const char* key;
        int expected;
    } ints[] = {{"prefs_key_money", 1},         {"prefs_key_crystal", 2},      {"prefs_key_level", 3},
                {"prefs_key_experience", 4},    {"prefs_key_honey", 2},        {"prefs_key_pet_selected", 1003},
                {"prefs_key_pet_id_1001", 1},   {"prefs_key_pet_id_1012", 2},  {"prefs_key_recovery_time", 1},
                {"prefs_key_last_login_time", 2}, {"prefs_key_last_play_time", 3}, {"prefs_key_last_score", 4},
                {"prefs_key_highest_score", 5}, {"prefs_key_weekly_highest_score", 6}, {"prefs_key_game_attempt", 7},
                {"prefs_key_daily_last_reward_time", 8}, {"prefs_key_consecutive_count", 3}};
    // The fallback -99 is not an expected value in the table, so a key that was never written
    // cannot pass.
    for (const auto& k : ints) EXPECT_EQ(prefs()->getIntForKey(k.key, -99), k.expected) << k.key;
    EXPECT_EQ(prefs()->getStringForKey("prefs_key_user_id", ""), "u42");
    EXPECT_EQ(prefs()->getStringForKey("prefs_key_user_name", ""), "Ann");
    EXPECT_EQ(prefs()->getStringForKey("prefs_key_register_type", ""), "facebook");
    // The password is read through the secure getter, unlike the other strings, because that is
    // the form in which the setter stores it.
    EXPECT_EQ(prefs()->getSecureStringForKey("prefs_key_password", ""), "pw");
    EXPECT_TRUE(prefs()->getBoolForKey("prefs_key_tool_vacuum", false));
    EXPECT_TRUE(prefs()->getBoolForKey("prefs_key_notification_message_selected", false));
    // Follows from the register type having been set to facebook; there is no separate setter for
    // it in changeEverything().
    EXPECT_TRUE(player()->getIsFBPlayer());
}

TEST_F(PlayerDefaultsTest, ResetFileRestoresDefaultsInMemoryAndStore) {
    changeEverything(player());
    // These four are moved off their defaults so that the checks at the end can tell "left alone"
    // from "reset to default".
    player()->setSoundEnabled(false);
    player()->setMusicEnabled(false);
    player()->setIsRebindFacebook(true);
    player()->setShouldShowGuideMark(3);
    // A non-zero time mark for the daily quests, so that the zero found after the reset must have
    // been written by it.
    prefs()->setIntForKey("prefs_key_flag_daily_quest_time", 12345);

    player()->resetFile();

    for (const Value& v : profileValues()) {
        std::string name = v.name;
        // The first four are settings that survive a reset and would differ from the fresh values
        // here. They are checked separately at the end.
        if (name == "sound" || name == "music" || name == "rebind mark" || name == "guide mark") continue;
        if (name == "session id" || name == "show ads" || name == "bind request" || name == "random booster kind")
            continue;  // not reset values
        EXPECT_EQ(v.read(), v.fresh) << v.name;
    }
    // The store holds the reset values themselves, not just their absence.
    EXPECT_EQ(prefs()->getIntForKey("prefs_key_money", -1), 5000);
    // The fallback differs from the expected 0, so the check passes only if the reset wrote the
    // zero. The name below uses "x" in the same way.
    EXPECT_EQ(prefs()->getIntForKey("prefs_key_pet_id_1005", -1), 0);
    EXPECT_EQ(prefs()->getStringForKey("prefs_key_user_name", "x"), "guest");
    EXPECT_EQ(prefs()->getIntForKey("prefs_key_flag_daily_quest_time", -1), 0);
    // Memory agrees with the store after a reset: a re-initialised profile reads the same.
    player()->init(true);
    // Before the reset pet 1003 had level 3 and was the selected one. Had the store kept either
    // value, the init() above would have brought it back.
    EXPECT_EQ(player()->getPetLevelById(1003), 0);
    EXPECT_EQ(player()->getRecSelectedPet(), 1000);
    // Left alone.
    EXPECT_FALSE(player()->getSoundEnabled());
    EXPECT_FALSE(player()->getMusicEnabled());
    EXPECT_TRUE(player()->getIsReBindFacebook());
    EXPECT_EQ(player()->getShouldShowGuideMark(), 3);
}

// Simulates a restart inside one process. The Player singleton survives, so init(true) after
// openStore() stands for the new start. The order matters: init() reads the profile from the
// store, which must already be the reopened one.
TEST_F(PlayerDefaultsTest, RestartReopeningTheSameFileReadsTheSameProfile) {
    changeEverything(player());
    player()->setSoundEnabled(false);
    // A time beyond the small numbers used elsewhere in this test, held through a static function
    // and not by the Player object. It must come back unchanged.
    Player::setCurrentStaminaTime(1772625000);

    // A new process: the store is reopened from its file and the profile starts from its in-memory defaults.
    openStore();
    player()->init(true);

    EXPECT_EQ(player()->getPlayerUserId(), "u42");
    EXPECT_EQ(player()->getPassword(), "pw");
    EXPECT_EQ(player()->getUserName(), "Ann");
    EXPECT_EQ(player()->getRegType(), "facebook");
    EXPECT_EQ(player()->getRecMoney(), 1);
    EXPECT_EQ(player()->getRecCrystal(), 2);
    EXPECT_EQ(player()->getRecLevel(), 3u);
    EXPECT_EQ(player()->getRecExp(), 4u);
    EXPECT_EQ(player()->getRecHoney(), 2u);
    EXPECT_EQ(player()->getRecSelectedPet(), 1003);
    const std::vector<int> levels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2};
    // Pet ids start at 1001 and the vector at 0, so id 1012 reads levels[11], which is 2.
    for (int id = 1001; id <= 1012; ++id) EXPECT_EQ(player()->getPetLevelById(id), levels[id - 1001]) << id;
    EXPECT_EQ(player()->getHighestScore(), 5u);
    EXPECT_EQ(player()->getWeeklyHighestScore(), 6);
    EXPECT_EQ(player()->getGameAttempt(), 7);
    EXPECT_EQ(player()->getConsecutiveCount(), 3);
    EXPECT_EQ(Player::getCurrentStaminaTime(), 1772625000);
    EXPECT_FALSE(player()->getSoundEnabled());
    // Memory-only values start over.
    EXPECT_EQ(player()->getSessionId(), "");
    // It was 9 before the restart. -1 is the value that stands for no temporary amount, since 0
    // could be a real one.
    EXPECT_EQ(player()->getTempMoney(), -1);
    // The setter stored 4 under its own key, yet a new start reads 0: init() does not bring the
    // last score back.
    EXPECT_EQ(player()->getLastScore(), 0);
}

// Covers the path where memory is reset while the saved profile stays valid. Falling back to the
// in-memory pet defaults here would show level 0 for every pet from 1001 on and select pet 1000
// again.
TEST_F(PlayerDefaultsTest, ResetMemoryKeepsThePetsOfTheStore) {
    // Positions 0, 4 and 11 are set, which are the pets 1001, 1005 and 1012. The ends of the list
    // are included to catch an index that is off by one.
    player()->setPetInfo({3, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 10});
    player()->setRecSelectedPet(1005);
    // A return to the loading scene without a bind request (a plain re-login).
    player()->resetMemory();
    EXPECT_EQ(player()->getPetLevelById(1001), 3);
    EXPECT_EQ(player()->getPetLevelById(1005), 7);
    EXPECT_EQ(player()->getPetLevelById(1012), 10);
    EXPECT_EQ(player()->getRecSelectedPet(), 1005);
}

// The flag given to init() decides about the pending bind request: false keeps it, true clears it.
// The account is read back from the store in both cases, so clearing the request does not lose the
// user id or the password.
TEST_F(PlayerDefaultsTest, InitKeepsTheAccountOnlyWhileABindIsRequested) {
    player()->setPlayerUserId("u1");
    player()->setPassword("pw1");
    player()->setIsBindFacebook(true);
    // Called first with false, while the request is set, because the call with true below clears
    // it.
    player()->init(false);
    EXPECT_TRUE(player()->getIsBindFacebook());
    player()->init(true);
    EXPECT_FALSE(player()->getIsBindFacebook());
    // The stored account is the truth either way.
    EXPECT_EQ(player()->getPlayerUserId(), "u1");
    EXPECT_EQ(player()->getPassword(), "pw1");
}
