// The gold rush prize wheel's tables and draw.
#include "Classes/Pets/LotteryManager.h"

#include "Classes/Board/Random.h"

// Weight and multiplier of a segment share one index, so both tables must be reordered together.
// Of the total of 120, the multiplier 5 has 10 (one draw in twelve), while the three segments with
// multiplier 1 have 60, half of the draws.
const int LotteryManager::m_goldRushLotteryProbabilities[GOLD_RUSH_SEGMENTS] = {10, 20, 20, 20, 30, 20};
const int LotteryManager::m_goldRushLotteryReward[GOLD_RUSH_SEGMENTS] = {5, 1, 3, 1, 2, 1};

int LotteryManager::getGoldRushLotteryProbabilities(int index) {
    return index >= 0 && index < GOLD_RUSH_SEGMENTS ? m_goldRushLotteryProbabilities[index] : 0;
}

int LotteryManager::getGoldRushLotteryReward(int index) {
    return index >= 0 && index < GOLD_RUSH_SEGMENTS ? m_goldRushLotteryReward[index] : 0;
}

int LotteryManager::getGoldRushTotalProbabilities() {
    int total = 0;
    for (int weight : m_goldRushLotteryProbabilities) total += weight;
    return total;
}

// The running sums are 10, 30, 50, 70, 100 and 120: c = 10 stops at segment 0, c = 11 at segment 1
// and c = 31 at segment 2.
int LotteryManager::getGoldRushSegment(int c) {
    int sum = 0;
    for (int i = 0; i < GOLD_RUSH_SEGMENTS; ++i) {
        sum += m_goldRushLotteryProbabilities[i];
        if (sum >= c) return i;
    }
    return GOLD_RUSH_SEGMENTS - 1;
}

int LotteryManager::drawGoldRushSegment(Random& random) {
    return getGoldRushSegment(random.nextInt(getGoldRushTotalProbabilities()) + 1);
}
