// Daily login reward, daily quests and hearts recovery of the player profile.
#include <algorithm>
#include <climits>
#include <string>

#include "Classes/Player/Player.h"
#include "Classes/Player/PlayerKeys.h"
#include "engine/platform/Log.h"
#include "Classes/Player/PlayerStore.h"
#include "framework/Utils/TimeUtils.h"

namespace {
using PlayerStore::prefs;

// The id is appended as decimal digits, so each quest has its own entry: 3009 is kept under
// prefs_key_daily_quest_id_3009.
std::string questKey(int id) { return PlayerKeys::DAILY_QUEST_ID_PREFIX + std::to_string(id); }

// A command to setDailyQuestAchieveById, not a stored value: that method writes 0 when it gets it.
// The completed mark below, by contrast, is what the store holds.
constexpr int kQuestReset = -3;
constexpr int kQuestCompleted = -1;
}  // namespace

// A quest at index i has its total at i + 14: 3009 is at index 8 and its total, 12, at index 22.
// Adding a quest means extending both halves, the reward table and DAILY_QUEST_COUNT together.
const int Player::DAILY_QUEST_TARGET[28] = {
    3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008, 3009, 3010, 3011, 3012, 3013, 3014,
    500,  500,  500,  300,  300,  150,  150,  150,  12,   25,   8,    250000, 800, 1};
const int Player::DAILY_QUEST_REWARD[14] = {500, 500, 500, 1000, 1000, 1000, 1000,
                                            1000, 500, 1000, 500, 500, 1000, 500};
// getDailyQuestType takes only slots 2 to 6 from here; slots 0 and 1 come from its weekday table.
const int Player::DAILY_QUEST_TODAY[7] = {3000, 3000, 3012, 3011, 3010, 3013, 3014};

// ---- Daily login reward ----

int Player::getLastRewardTime() {
    return PlayerStore::load(lastRewardTime, PlayerKeys::DAILY_LAST_REWARD_TIME, 0);
}

void Player::setLastRewardTime(int t) {
    PlayerStore::store(lastRewardTime, PlayerKeys::DAILY_LAST_REWARD_TIME, t);
}

int Player::getConsecutiveCount() {
    int n = prefs()->getIntForKey(PlayerKeys::CONSECUTIVE_COUNT, 0);
    // The seventh claim stores 7, which this read turns into 0 and writes back, so the eighth
    // claim stores 1 and a new cycle begins.
    if (n > 6) {
        setConsecutiveCount(0);
        return 0;
    }
    consecutiveCount = n;
    return n;
}

void Player::setConsecutiveCount(int n) {
    PlayerStore::store(consecutiveCount, PlayerKeys::CONSECUTIVE_COUNT, n > 7 ? 0 : n);
}

// Asking can also reset the streak, so call this before getConsecutiveCount and dailyRewardHandle;
// the latter overwrites the last reward time from which the gap is measured.
bool Player::isNeedShowRewardLayer() {
    int last = getLastRewardTime();
    if (last == 0) {
        setConsecutiveCount(0);
        return true;
    }
    // Whole local calendar days, so a gap across a year end counts like any other.
    long long days = TimeUtils::localDaysBetween(last, TimeUtils::getServerCurTime());
    // 0 is the same day and a negative count means the clock went back; neither gives a reward nor
    // touches the streak. Exactly 1 keeps the streak, 2 or more break it.
    if (days <= 0) return false;
    if (days > 1) setConsecutiveCount(0);
    return true;
}

// Does not test whether a reward is due: a second call on the same day would count as another day
// of the streak.
void Player::dailyRewardHandle() {
    setLastRewardTime(TimeUtils::getServerCurTime());
    setConsecutiveCount(getConsecutiveCount() + 1);
}

// ---- Daily quests ----

int Player::questIndex(int id) {
    for (int i = 0; i < DAILY_QUEST_COUNT; ++i) {
        if (DAILY_QUEST_TARGET[i] == id) return i;
    }
    return -1;
}

// Slots 0 and 1 change with the weekday, slots 2 to 6 are fixed. On a Wednesday tm_wday is 3,
// which gives 3003 and 3005.
int Player::getDailyQuestType(int slot) {
    if (slot == 0 || slot == 1) {
        // Weekday of the server-adjusted clock in local time, Sunday first.
        static const int kByWeekday[7][2] = {{3002, 3005}, {3001, 3004}, {3003, 3004}, {3003, 3005},
                                             {3002, 3006}, {3001, 3006}, {3001, 3007}};
        std::tm now = TimeUtils::toLocalTime(TimeUtils::getServerCurTime());
        return kByWeekday[now.tm_wday][slot];
    }
    if (slot >= 2 && slot <= 6) return DAILY_QUEST_TODAY[slot];
    engine::log("Player::getDailyQuestType: slot %d out of range", slot);
    return 0;
}

// Runs when progress is read, so no timer is needed at midnight. A stored time of 0 means there
// has been no day yet and also leads to a reset.
void Player::resetDailyQuestsIfNewDay() {
    int day = prefs()->getIntForKey(PlayerKeys::DAILY_QUEST_DAY, 0);
    int now = TimeUtils::getServerCurTime();
    if (day > 0 && TimeUtils::isSameLocalDay(day, now)) return;
    prefs()->setIntForKey(PlayerKeys::DAILY_QUEST_DAY, now);
    for (int i = 0; i < DAILY_QUEST_COUNT; ++i) setDailyQuestAchieveById(DAILY_QUEST_TARGET[i], kQuestReset);
}

int Player::getDailyQuestAchieveById(int id) {
    resetDailyQuestsIfNewDay();
    return prefs()->getIntForKey(questKey(id).c_str(), 0);
}

void Player::setDailyQuestAchieveById(int id, int progress) {
    int index = questIndex(id);
    if (index < 0) {
        engine::log("Player::setDailyQuestAchieveById: unknown quest %d ignored", id);
        return;
    }
    // Must be handled before the comparison with the total, since -3 is below every total and
    // would be stored as progress.
    if (progress == kQuestReset) {
        prefs()->setIntForKey(questKey(id).c_str(), 0);
        return;
    }
    prefs()->setIntForKey(PlayerKeys::DAILY_QUEST_DAY, TimeUtils::getServerCurTime());
    int total = DAILY_QUEST_TARGET[DAILY_QUEST_COUNT + index];
    // With a total of 12, progress 11 is stored as 11 and 12 becomes -1. Passing -1 back in keeps
    // the quest completed, because -1 is below the total.
    prefs()->setIntForKey(questKey(id).c_str(), progress < total ? progress : kQuestCompleted);
}

int Player::getDailyQuestRewardById(int id) {
    int index = questIndex(id);
    return index < 0 ? 0 : DAILY_QUEST_REWARD[index];
}

int Player::getDailyQuestTotalById(int id) {
    int index = questIndex(id);
    return index < 0 ? -1 : DAILY_QUEST_TARGET[DAILY_QUEST_COUNT + index];
}

// ---- Hearts ----

long Player::getCurrentStaminaTime() {
    return prefs()->getLongTextForKey(PlayerKeys::CURRENT_STAMINA_TIME, 0);
}

void Player::setCurrentStaminaTime(long t) {
    prefs()->setLongTextForKey(PlayerKeys::CURRENT_STAMINA_TIME, t);
}

// With 2 hearts and 2000 s elapsed, periods is 2 and rest 200: two hearts are added, the next is
// due in 700 s and the stamina time becomes now - 200.
Player::HoneyRecovery Player::applyHoneyRecovery(long now) {
    HoneyRecovery result;
    long long hearts = getRecHoney();
    if (hearts >= HONEY_MAX) {
        result.full = true;
        return result;
    }
    long long start = getCurrentStaminaTime();
    long long elapsed = static_cast<long long>(now) - start;
    if (elapsed < 0) {
        // The clock went back past the recovery start: the period starts again now.
        setCurrentStaminaTime(now);
        elapsed = 0;
    }
    long long periods = elapsed / HONEY_RECOVER_SECONDS;
    long long rest = elapsed % HONEY_RECOVER_SECONDS;
    result.secondsToNext = static_cast<int>(HONEY_RECOVER_SECONDS - rest);
    if (periods < 1) return result;
    if (hearts + periods < HONEY_MAX) {
        result.added = static_cast<int>(periods);
        setRecHoney(static_cast<unsigned>(hearts + periods));
        // Keeps the seconds already waited towards the next heart; storing now instead would lose
        // them at each step.
        setCurrentStaminaTime(static_cast<long>(now - rest));
    } else {
        // Only the hearts missing up to the maximum are added: at 3 hearts, ten periods still add
        // 2.
        result.added = static_cast<int>(HONEY_MAX - hearts);
        result.full = true;
        result.secondsToNext = 0;
        setRecHoney(HONEY_MAX);
        setCurrentStaminaTime(now);
    }
    return result;
}

bool Player::consumeHoneyForRound() {
    unsigned hearts = getRecHoney();
    if (hearts == 0) return false;
    // Below 5 a period is already running and must not restart. Above 5 nothing recovers yet, so
    // going from 6 to 5 leaves the time alone and going from 5 to 4 starts it.
    if (hearts == static_cast<unsigned>(HONEY_MAX)) setCurrentStaminaTime(TimeUtils::getServerCurTime());
    setRecHoney(hearts - 1);
    return true;
}
