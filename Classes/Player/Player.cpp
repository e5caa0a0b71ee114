/*
 * Holds the player's account, balances, progress, pets and scores in memory and keeps most of them
 * in step with the preference store. Setters generally write the member and the stored value
 * together, and getters consult the store, often with the member or a start value as the fallback.
 * Balance changes are computed in 64 bits and refused below zero, while counters such as honey and
 * experience are clamped instead. init() sets only the members, whereas resetFile() also writes
 * the start values to the store. Discounts, activities and ranks live in memory alone.
 */
#include "Classes/Player/Player.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "Classes/Player/PlayerKeys.h"
#include "engine/platform/Log.h"
#include "Classes/Player/PlayerStore.h"

namespace {
using PlayerStore::load;
using PlayerStore::prefs;
using PlayerStore::store;

// Each pet's level has a key of its own, the prefix followed by the id, so pet 1003 ends in
// "1003".
std::string petKey(int petId) { return PlayerKeys::PET_ID_PREFIX + std::to_string(petId); }

int clampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }
// The store keeps signed ints. A plain cast of 3000000000 would turn negative; this gives
// 2147483647.
int clampToStoredUnsigned(unsigned v) { return v > unsigned(INT_MAX) ? INT_MAX : static_cast<int>(v); }

// A balance never goes below zero: a negative value is refused and nothing is stored.
bool storeBalance(SecureInt& member, const char* key, int value) {
    if (value < 0) return false;
    store(member, key, value);
    return true;
}

// A balance after a change: none when it would go below zero, saturated at the largest int above.
std::optional<int> changedBalance(int balance, long long change) {
    // Widened before adding, because INT_MAX + 1 would overflow an int. A balance of 10 with a
    // change of -20 gives -10 and therefore no result.
    long long sum = static_cast<long long>(balance) + change;
    if (sum < 0) return std::nullopt;
    return clampToInt(sum);
}
}  // namespace

const char* const Player::REGISTER_TYPE_DEFAULT = "local";
const char* const Player::REGISTER_TYPE_FACEBOOK = "facebook";
bool Player::s_isAdLoaded = false;

const int Player::LOGIN_REWARD[7] = {100, 200, 400, 800, 1500, 2500, 5000};
const int Player::SHOP_DIAMOND_ITEM_COUNTS[6] = {20, 65, 135, 300, 500, 850};
const float Player::SHOP_DIAMOND_ITEM_PRICE[6] = {1.99f, 5.99f, 11.99f, 23.99f, 33.99f, 53.99f};
const int Player::SHOP_BEE_ITEM_COUNTS[4] = {5, 20, 50, 100};
const int Player::SHOP_BEE_ITEM_PRICE[4] = {5, 15, 30, 50};
// Indexed by getPetLevelUpCrystalById() as row * 10 + level, one row for four pets. Column 0
// belongs to level 0 and costs nothing, so each row needs exactly ten entries.
const int Player::PET_LEVEL_UP_PRICE[30] = {
    0, 6,  9,  12, 15, 18, 21, 24, 27, 30,   // pets 1001 ... 1004
    0, 12, 16, 20, 28, 32, 36, 40, 48, 52,   // pets 1005 ... 1008
    0, 40, 44, 48, 56, 60, 64, 68, 78, 86};  // pets 1009 ... 1012

Player* Player::getInstance() {
    static Player instance;
    return &instance;
}

// Reads pet levels from the preference store, which therefore has to be usable before the first
// getInstance().
Player::Player() { init(true); }

// Sets the members to their start values and writes nothing to the store, so getters such as
// getUserName() still return what is saved there. A full start drops the Facebook binding first,
// which makes the next test clear the account too; otherwise a bound player keeps user id and
// password.
void Player::init(bool full) {
    if (full) isBindFacebook = false;
    if (!isBindFacebook) {
        userId.clear();
        password.clear();
    }
    sessionId.clear();
    userName = "guest";
    regType = REGISTER_TYPE_DEFAULT;
    regTime = 2014;
    // The start values here are repeated in resetFile(), and some again as getter defaults, so a
    // change has to be made in all of them.
    money.set(5000);
    crystal.set(10);
    level.set(1);
    exp.set(0);
    upgradeProgress.set(0);
    selectedPet = FIRST_PET_ID;
    honey.set(5);
    recoverySt = 8400;
    lastLoginTime = 60;
    lastPlayTime = 30000;
    lastScore = 0;
    highestScore = 0;
    weeklyHighestScore = 0;
    gameAttempt = 0;
    gameStatus = -1;
    tempMoney = -1;
    tempCrystal = -1;
    giftNum = 0;
    msgNum = 0;
    lastRewardTime = 0;
    consecutiveCount = 0;
    beeReceiverId.clear();
    isPlayerLevelUp = false;
    isGetHistoryHighScore = false;
    isPlayerBeyondFriend = false;
    hasShowEvent = false;
    // DISCOUNT_FIRST_ID doubles as the amount that means no discount, see getIsDiscount().
    std::fill(std::begin(discounts), std::end(discounts), DISCOUNT_FIRST_ID);
    petLevelUpId = 0;
    goldTriggerTime = 0;
    toolRandomType = 0;
    isShowADs = false;
    // The store holds the player's pets whatever kind of restart this is; zeroing them here would lose them.
    readPetLevelsFromStore();
}

void Player::readPetLevelsFromStore() {
    for (int i = 0; i < PET_COUNT; ++i) {
        // Slot i belongs to pet FIRST_PET_ID + 1 + i. The first pet has no slot, as its level is
        // fixed at 1. A pet without a stored level reads as 0.
        petLevels[i] = prefs()->getIntForKey(petKey(FIRST_PET_ID + 1 + i).c_str(), 0);
    }
}

// Goes through the setters so that the stored values are overwritten along with the members; a
// member set alone would be replaced by the old stored value at the next read.
void Player::resetFile() {
    setPlayerUserId("");
    setPassword("");
    setUserName("guest");
    setRegType(REGISTER_TYPE_DEFAULT);
    setRecMoney(5000);
    setRecCrystal(10);
    setRecLevel(1);
    setRecExp(0);
    setRecSelectedPet(FIRST_PET_ID);
    setRecHoney(5);
    setRecRecoverySt(8400);
    setLastLoginTime(60);
    setLastPlayTime(30000);
    setLastScore(0);
    setHighestScore(0);
    setToolVacuumPopEnabled(false);
    setToolThunderPopEnabled(false);
    setGameAttempt(0);
    setIsNotificationMessageSelected(false);
    setLastRewardTime(0);
    setConsecutiveCount(0);
    setWeeklyHighestScore(0);
    // Exactly PET_COUNT zeros, so that every pet is reset and setPetInfo() has no size mismatch to
    // log.
    setPetInfo(std::vector<int>(PET_COUNT, 0));
    prefs()->setIntForKey(PlayerKeys::DAILY_QUEST_DAY, 0);

    // From here on only members are assigned; nothing more is written to the store.
    regTime = 2014;
    beeReceiverId.clear();
    gameStatus = -1;
    tempMoney = -1;
    tempCrystal = -1;
    giftNum = 0;
    msgNum = 0;
    isPlayerLevelUp = false;
    isGetHistoryHighScore = false;
    isPlayerBeyondFriend = false;
    hasShowEvent = false;
    std::fill(std::begin(discounts), std::end(discounts), DISCOUNT_FIRST_ID);
    petLevelUpId = 0;
}

// ---- Account ----

std::string Player::getPlayerUserId() {
    return load(userId, PlayerKeys::USER_ID, userId);
}

void Player::setPlayerUserId(const std::string& id) {
    store(userId, PlayerKeys::USER_ID, id);
}

// An empty stored string counts as not stored, and the member is returned in its place without
// being changed. After setPassword("") both are empty, so the result is empty as well.
std::string Player::getPassword() {
    std::string stored = prefs()->getSecureStringForKey(PlayerKeys::PASSWORD, "");
    return stored.empty() ? password : stored;
}

void Player::setPassword(const std::string& value) {
    password = value;
    prefs()->setSecureStringForKey(PlayerKeys::PASSWORD, value);
}

// Falls back to the member when the stored name is empty, which after init() is "guest".
std::string Player::getUserName() {
    std::string stored = prefs()->getStringForKey(PlayerKeys::USER_NAME, "");
    return stored.empty() ? userName : stored;
}

void Player::setUserName(const std::string& name) {
    store(userName, PlayerKeys::USER_NAME, name);
}

std::string Player::getRegType() {
    return load(regType, PlayerKeys::REGISTER_TYPE, regType);
}

void Player::setRegType(const std::string& type) {
    store(regType, PlayerKeys::REGISTER_TYPE, type);
}

// Asks the store directly, with regType as the fallback, and leaves the member untouched.
bool Player::getIsFBPlayer() {
    return prefs()->getStringForKey(PlayerKeys::REGISTER_TYPE, regType) == REGISTER_TYPE_FACEBOOK;
}

// ---- Wealth ----

int Player::getRecMoney() {
    return load(money, PlayerKeys::MONEY, 5000);
}

// False for a negative value, with the balance left as it was.
bool Player::setRecMoney(int value) {
    return storeBalance(money, PlayerKeys::MONEY, value);
}

// A negative delta spends. With 100 held, -150 gives no sum, so nothing is written and the result
// is false; callers have to check it before handing over what was paid for.
bool Player::addRecMoney(int delta) {
    std::optional<int> sum = changedBalance(getRecMoney(), delta);
    return sum && setRecMoney(*sum);
}

int Player::getRecCrystal() {
    return load(crystal, PlayerKeys::CRYSTAL, 10);
}

bool Player::setRecCrystal(int value) {
    return storeBalance(crystal, PlayerKeys::CRYSTAL, value);
}

bool Player::addRecCrystal(int delta) {
    std::optional<int> sum = changedBalance(getRecCrystal(), delta);
    return sum && setRecCrystal(*sum);
}

bool Player::consumeRecCrystal(int amount) {
    // Widened before the sign is turned, since -INT_MIN does not fit an int. With 10 held, an
    // amount of 15 leads to -5, so the call returns false and the 10 stay.
    std::optional<int> rest = changedBalance(getRecCrystal(), -static_cast<long long>(amount));
    return rest && setRecCrystal(*rest);
}

unsigned Player::getRecHoney() {
    int stored = prefs()->getIntForKey(PlayerKeys::HONEY, 5);
    // A negative stored number is read as 0; cast straight to unsigned, -1 would become
    // 4294967295.
    honey.set(std::max(stored, 0));
    return static_cast<unsigned>(honey.get());
}

void Player::setRecHoney(unsigned value) {
    store(honey, PlayerKeys::HONEY, clampToStoredUnsigned(value));
}

// Unlike money and crystal, a shortfall is not refused but ends at 0: 5 honey with a delta of -8
// leaves 0. The sum is signed and 64 bits wide, so it cannot wrap before the clamp.
void Player::addRecHoney(int delta) {
    long long sum = static_cast<long long>(getRecHoney()) + delta;
    setRecHoney(static_cast<unsigned>(std::clamp<long long>(sum, 0, INT_MAX)));
}

// ---- Progress ----

unsigned Player::getRecLevel() {
    return static_cast<unsigned>(load(level, PlayerKeys::LEVEL, 1));
}

void Player::setRecLevel(unsigned value) {
    store(level, PlayerKeys::LEVEL, clampToStoredUnsigned(value));
}

unsigned Player::getRecExp() {
    return static_cast<unsigned>(load(exp, PlayerKeys::EXPERIENCE, 0));
}

void Player::setRecExp(unsigned value) {
    store(exp, PlayerKeys::EXPERIENCE, clampToStoredUnsigned(value));
}

void Player::addRecExp(unsigned delta) {
    // Added in 64 bits and capped at INT_MAX, the largest value the store can hold.
    unsigned long long sum = static_cast<unsigned long long>(getRecExp()) + delta;
    setRecExp(static_cast<unsigned>(std::min<unsigned long long>(sum, INT_MAX)));
}

// Each level costs 400 more than the one before, so levels 2, 3 and 4 begin at 400, 1200 and 2400
// points. For 1500 the loop takes off 400 and then 800, and the remaining 300 is below the next
// step of 1200: level 3.
unsigned Player::checkLevel(unsigned e) {
    unsigned lv = 1;
    unsigned step = 400;
    while (e >= step) {
        e -= step;
        ++lv;
        step += 400;
    }
    return lv;
}

// Percentage of the current level already earned, from 0 to 99. For 1500 points the level is 3,
// 1200 points lie below it, and 300 of the 1200 needed for the next level give 25.
unsigned Player::checkUpgradeProgress(unsigned e) {
    unsigned n = checkLevel(e);
    // Needs 64 bits: before the halving, the product can reach almost twice the largest unsigned
    // value.
    unsigned long long below = 400ULL * (static_cast<unsigned long long>(n) - 1) * n / 2;  // 400 * (1 + ... + n-1)
    unsigned long long rest = e - below;
    return static_cast<unsigned>(rest * 100 / (400ULL * n));
}

// ---- Pets ----

int Player::getRecSelectedPet() {
    int id = prefs()->getIntForKey(PlayerKeys::PET_SELECTED, FIRST_PET_ID);
    // A stored id that is no pet, or a pet still at level 0, is replaced by the first pet in the
    // store too. isPetId() is tested first so that an unknown id never reaches the assertion in
    // getPetLevelById().
    if (id != FIRST_PET_ID && (!isPetId(id) || getPetLevelById(id) == 0)) {
        setRecSelectedPet(FIRST_PET_ID);
        return FIRST_PET_ID;
    }
    selectedPet = id;
    return id;
}

// Stores the id unchecked; getRecSelectedPet() validates it when it is read.
void Player::setRecSelectedPet(int petId) {
    store(selectedPet, PlayerKeys::PET_SELECTED, petId);
}

int Player::getPetLevelById(int petId) {
    if (petId == FIRST_PET_ID) return 1;
    if (!isPetId(petId)) {
        ENGINE_ASSERT(false, "Player-->petId is not exists.");
        return 0;
    }
    int& slot = petLevels[petId - FIRST_PET_ID - 1];
    // The slot serves as the default, so a missing key returns the level last known in memory, and
    // a stored level refreshes the slot.
    slot = prefs()->getIntForKey(petKey(petId).c_str(), slot);
    return slot;
}

// Raises the pet's level by one instead of setting a given level. An unknown id or a pet already
// at MAX_PET_LEVEL is left alone without a message.
void Player::setPetLevelById(int petId) {
    if (!isPetId(petId)) return;
    int current = getPetLevelById(petId);
    if (current >= MAX_PET_LEVEL) return;
    petLevels[petId - FIRST_PET_ID - 1] = current + 1;
    prefs()->setIntForKey(petKey(petId).c_str(), current + 1);
}

void Player::setPetInfo(const std::vector<int>& levels) {
    if (levels.size() != static_cast<size_t>(PET_COUNT)) {
        engine::log("Player::setPetInfo: %d levels given, %d expected", static_cast<int>(levels.size()), PET_COUNT);
    }
    // A list of the wrong size is still applied as far as it goes: a short one leaves the
    // remaining pets unchanged, and extra entries are ignored.
    size_t n = std::min(levels.size(), static_cast<size_t>(PET_COUNT));
    for (size_t i = 0; i < n; ++i) {
        petLevels[i] = levels[i];
        prefs()->setIntForKey(petKey(FIRST_PET_ID + 1 + static_cast<int>(i)).c_str(), levels[i]);
    }
}

int Player::getPetLevelUpCrystalById(int petId, int lv) {
    if (!isPetId(petId)) {
        ENGINE_ASSERT(false, "Player-->getPetLevelUpCrystalById-->petid is not exists.");
        return 0;
    }
    // Level 0 asks for the price at the pet's current level. If that is also 0, the result is the
    // 0 in the first column.
    if (lv == 0) lv = getPetLevelById(petId);
    // For pet 1006 at level 3 the group is (1006 - 1000 - 1) / 4 = 1, so the price is entry 13 of
    // the table, 20.
    int group = (petId - FIRST_PET_ID - 1) / 4;
    // Checked after the current level was filled in, since a level of 10 would read from the next
    // group's row or past the table.
    if (lv < 0 || lv >= 10) {
        ENGINE_ASSERT(false, "Player-->getPetLevelUpCrystalById-->level is out of range.");
        return 0;
    }
    return PET_LEVEL_UP_PRICE[group * 10 + lv];
}

// ---- Scores and times ----

void Player::setRecRecoverySt(int t) {
    store(recoverySt, PlayerKeys::RECOVERY_TIME, t);
}

void Player::setLastLoginTime(int t) {
    store(lastLoginTime, PlayerKeys::LAST_LOGIN_TIME, t);
}

void Player::setLastPlayTime(int t) {
    store(lastPlayTime, PlayerKeys::LAST_PLAY_TIME, t);
}

void Player::setLastScore(int score) {
    store(lastScore, PlayerKeys::LAST_SCORE, score);
}

unsigned Player::getHighestScore() {
    highestScore = static_cast<unsigned>(
        prefs()->getIntForKey(PlayerKeys::HIGHEST_SCORE, clampToStoredUnsigned(highestScore)));
    return highestScore;
}

void Player::setHighestScore(unsigned score) {
    // The member takes the clamped score as well, so memory and store hold the same number.
    highestScore = static_cast<unsigned>(clampToStoredUnsigned(score));
    prefs()->setIntForKey(PlayerKeys::HIGHEST_SCORE, static_cast<int>(highestScore));
}

int Player::getWeeklyHighestScore() {
    return load(weeklyHighestScore, PlayerKeys::WEEKLY_HIGHEST_SCORE, 0);
}

void Player::setWeeklyHighestScore(int score) {
    store(weeklyHighestScore, PlayerKeys::WEEKLY_HIGHEST_SCORE, score);
}

int Player::getGameAttempt() {
    return load(gameAttempt, PlayerKeys::GAME_ATTEMPT, gameAttempt);
}

// False does not mean failure: it tells the caller that the count passed 20 and started again at
// 0. With 20 stored, addGameAttempt() passes 21 and gets false.
bool Player::setGameAttempt(int n) {
    if (n >= 21) {
        gameAttempt = 0;
        prefs()->setIntForKey(PlayerKeys::GAME_ATTEMPT, 0);
        engine::log("Game attemp reached 20, get one money bingo chance!");
        return false;
    }
    store(gameAttempt, PlayerKeys::GAME_ATTEMPT, n);
    return true;
}

bool Player::addGameAttempt() { return setGameAttempt(getGameAttempt() + 1); }

int Player::getGoldTriggerTime() {
    return load(goldTriggerTime, PlayerKeys::GOLD_TRIGGER_TIME, goldTriggerTime);
}

void Player::setGoldTriggerTime(int t) {
    store(goldTriggerTime, PlayerKeys::GOLD_TRIGGER_TIME, t);
}

// ---- Memory-only lists and discounts ----

void Player::setDiscountAmount(int activityId, int amount) {
    if (activityId < DISCOUNT_FIRST_ID || activityId >= DISCOUNT_FIRST_ID + DISCOUNT_COUNT) {
        engine::log("Player::setDiscountAmount: unknown activity %d ignored", activityId);
        return;
    }
    discounts[activityId - DISCOUNT_FIRST_ID] = amount;
}

// An id outside the range gives the no-discount value, so getIsDiscount() answers false for it.
int Player::getDiscountAmount(int activityId) const {
    if (activityId < DISCOUNT_FIRST_ID || activityId >= DISCOUNT_FIRST_ID + DISCOUNT_COUNT) return DISCOUNT_FIRST_ID;
    return discounts[activityId - DISCOUNT_FIRST_ID];
}

bool Player::getIsDiscount(int activityId) const { return getDiscountAmount(activityId) != DISCOUNT_FIRST_ID; }

void Player::setActivityInfo(const std::vector<ActivityInfo>& list) {
    activityInfo = list;
    // When two entries share a type, the later amount wins. A type outside the range is logged and
    // skipped, though its entry stays in the list.
    for (const ActivityInfo& a : list) setDiscountAmount(a.type, a.amount);
}

// The rank is the place in playerRankInfo counted from 1, so the list has to be in rank order. A
// player who is not listed, or an empty list, gives 1.
int Player::getPlayerRankNum() {
    const std::string me = getPlayerUserId();
    for (size_t i = 0; i < playerRankInfo.size(); ++i) {
        if (playerRankInfo[i].owner == me) return static_cast<int>(i) + 1;
    }
    return 1;
}
