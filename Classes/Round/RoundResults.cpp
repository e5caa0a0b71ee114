/*
 * Turns the counts of a finished round into rewards in one pass. The discounts and the random item
 * set the factors; experience, level, coins and records follow, and the level bonus needs the
 * experience just added. The values go both to the returned object and to the score screen's
 * statics. The attempt and the daily quests are updated last.
 */
#include "Classes/Round/RoundResults.h"

#include <cmath>

#include "Classes/Player/Player.h"
#include "Classes/UI/ShowScoreLayer.h"
#include "engine/platform/Log.h"
#include "framework/Utils/TimeUtils.h"

namespace {

constexpr int TASK_BOMB = 3009;
constexpr int TASK_ROUNDS = 3010;
constexpr int TASK_MAX_COMBO = 3011;
constexpr int TASK_MISSION = 3014;
constexpr double LEVEL_BONUS_PER_LEVEL = 0.5;
const int RANDOM_ITEM_PERCENT[6] = {100, 200, 300, 10, 20, 30};

// Ids 3000 to 3014 map to entries 0 to 14, so 3009 reads dailyTasks[9]; an id outside that range
// counts as 0.
int counter(const RoundResults::Round& r, int task) {
    const int i = task - RoundResults::DAILY_TASK_FIRST;
    return i >= 0 && i < RoundResults::DAILY_TASK_COUNT ? r.dailyTasks[i] : 0;
}

}  // namespace

int RoundResults::randomItemPercent(int type) {
    return type >= 1 && type <= 6 ? RANDOM_ITEM_PERCENT[type - 1] : 0;
}

bool RoundResults::shouldCountAttempt(int attempts, int triggerTime, int now) {
    // The attempt is refused only when the counter is 0 and a non-zero trigger time falls on the
    // same local day as now.
    return !(attempts == 0 && triggerTime != 0 && TimeUtils::isSameLocalDay(triggerTime, now));
}

RoundResults RoundResults::apply(const Round& round) {
    Player* player = Player::getInstance();
    RoundResults out;
    out.coinMultiplier = player->getIsDiscount(DISCOUNT_COINS) ? player->getDiscountAmount(DISCOUNT_COINS) : 1;
    out.expMultiplier = player->getIsDiscount(DISCOUNT_EXPERIENCE) ? player->getDiscountAmount(DISCOUNT_EXPERIENCE) : 1;
    int scorePercent = 0, coinFactor = 0;
    if (player->getToolRandomEnabled()) {
        const int type = player->getToolRandomType();
        // Types 1 to 3 add that many times the gold, types 4 to 6 add 10, 20 or 30 percent of the
        // score, so at most one factor is non-zero. With type 2, 50 gold and a coin multiplier of
        // 2 credit (50 + 100) * 2 = 300.
        if (type >= 1 && type <= 3) coinFactor = type;
        else if (type >= 4 && type <= 6) scorePercent = (type - 3) * 10;
    }
    const int extraCoins = round.gold * coinFactor;
    const int coins = (round.gold + extraCoins) * out.coinMultiplier;
    const int extraScore = scorePercent * round.score / 100;
    const int exp = (round.maxCombo * EXP_PER_COMBO + EXP_PER_ROUND) * out.expMultiplier;
    player->addRecExp(static_cast<unsigned>(exp));
    engine::log("Max combo is: %d", round.maxCombo);
    // The level is derived after the experience went in and compared before setRecLevel stores it;
    // storing it first would hide the level-up.
    const unsigned level = Player::checkLevel(player->getRecExp());
    if (level > player->getRecLevel()) {
        player->setIsPlayerLevelUp(true);
        out.levelUp = true;
    }
    player->addRecMoney(coins);
    player->setRecLevel(level);
    player->setUpgradeProgress(Player::checkUpgradeProgress(player->getRecExp()));
    const int levelBonus = static_cast<int>(std::floor(static_cast<double>(level) * LEVEL_BONUS_PER_LEVEL));
    const double bonusPoints = static_cast<double>(round.score) * levelBonus / 100.0;
    // Both extras are taken from the plain score, not from each other. A score of 10000 with item
    // type 5 gains 2000, and level 7 gives floor(3.5) = 3 percent, another 300, so the final score
    // is 12300.
    const int final = static_cast<int>(static_cast<double>(round.score + extraScore) + bonusPoints);
    const int weekly = player->getWeeklyHighestScore();
    // The all-time record is first raised to the weekly one, so a score that beats the record has
    // also beaten the weekly best and the nested test below misses none.
    if (weekly > 0 && static_cast<unsigned>(weekly) > player->getHighestScore())
        player->setHighestScore(static_cast<unsigned>(weekly));
    if (final > weekly) {
        player->setWeeklyHighestScore(final);
        player->setIsPlayerBeyondFriend(true);
        out.newWeeklyBest = true;
        if (static_cast<unsigned>(final) > player->getHighestScore()) {
            player->setHighestScore(static_cast<unsigned>(final));
            player->setIsGetHistoryHighScore(true);
            out.newBest = true;
        }
    }
    out.gold = coins;
    out.score = final;
    out.exps = exp;
    out.levelBonus = levelBonus;
    out.scoreBonus = static_cast<int>(bonusPoints);
    out.randomItemExtra = scorePercent == 0 && coinFactor > 0 ? extraCoins : scorePercent > 0 && coinFactor == 0 ? extraScore : 0;
    ShowScoreLayer::gold = out.gold;
    ShowScoreLayer::score = out.score;
    ShowScoreLayer::exps = out.exps;
    ShowScoreLayer::level_bonus = out.levelBonus;
    ShowScoreLayer::score_bonus = out.scoreBonus;
    ShowScoreLayer::random_item_extra = out.randomItemExtra;
    player->setLastScore(final);
    Round counted = round;
    counted.dailyTasks[TASK_ROUNDS - DAILY_TASK_FIRST] += 1;
    if (shouldCountAttempt(player->getGameAttempt(), player->getGoldTriggerTime(), TimeUtils::getServerCurTime()))
        player->addGameAttempt();
    for (int slot = 0; slot < QUEST_SLOT_COUNT; ++slot) {
        const int task = player->getDailyQuestType(slot);
        const int progress = player->getDailyQuestAchieveById(task);
        // A negative stored progress leaves that quest untouched.
        if (progress < 0) continue;
        // These quests hold this round's count alone; the others add it to the stored progress.
        const bool replaces = task == TASK_BOMB || task == TASK_MAX_COMBO || task == TASK_MISSION;
        player->setDailyQuestAchieveById(task, replaces ? counter(counted, task) : counter(counted, task) + progress);
    }
    return out;
}
