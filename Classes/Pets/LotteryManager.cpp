/*
 * Draws pets and random tools by weight: the weights are added up in order and the first entry
 * whose running sum reaches the drawn number wins. The pet weights are static and shrink with the
 * pet levels, so initPetProbabilities has to run for the current profile before a draw reflects
 * it. The tool weights are fixed.
 */
#include "Classes/Pets/LotteryManager.h"

#include "Classes/Board/Random.h"
#include "Classes/Player/Player.h"

int LotteryManager::m_petLotteryProbabilitiesOriginal[PET_COUNT] = {350, 350, 350, 350, 50, 50,
                                                                    50,  50,  10,  10,  10, 10};
int LotteryManager::m_petRankLotteryProbabilities[PET_COUNT] = {35, 35, 35, 35, 5, 5, 5, 5, 1, 1, 1, 1};
int LotteryManager::m_petLotteryProbabilities[PET_COUNT] = {350, 350, 350, 350, 50, 50, 50, 50, 10, 10, 10, 10};
const int LotteryManager::RANDOM_TOOL_PROS[RANDOM_TOOL_KINDS] = {60, 20, 10, 60, 20, 10};

// Starts from the original weights, so it can be repeated without adding up. Pet 1001 at level 3
// gets 350 - 3 * 35 = 245, and at level 10 it gets 0.
void LotteryManager::initPetProbabilities() {
    Player* player = Player::getInstance();
    for (int i = 0; i < PET_COUNT; ++i) {
        const int weight = m_petLotteryProbabilitiesOriginal[i] -
                           player->getPetLevelById(FIRST_PET_ID + i) * m_petRankLotteryProbabilities[i];
        m_petLotteryProbabilities[i] = weight > 0 ? weight : 0;
    }
}

int LotteryManager::getPetLotteryProbabilities(int i) {
    return i >= 0 && i < PET_COUNT ? m_petLotteryProbabilities[i] : 0;
}

int LotteryManager::getPetTotalLotteryProbabilities() {
    int total = 0;
    for (int w : m_petLotteryProbabilities) total += w;
    return total;
}

// Lowers the current weight by one level's step, so call it once for each level gained after the
// weights were initialised.
void LotteryManager::changePetLotteryProbabilities(int i) {
    if (i < 0 || i >= PET_COUNT) return;
    const int weight = m_petLotteryProbabilities[i] - m_petRankLotteryProbabilities[i];
    m_petLotteryProbabilities[i] = weight > 0 ? weight : 0;
}

int LotteryManager::petForDraw(int c) {
    int sum = 0;
    for (int i = 0; i < PET_COUNT; ++i) {
        sum += m_petLotteryProbabilities[i];
        // The weight test keeps a pet of weight 0 from being returned when c is below 1. With the
        // original weights, c = 350 gives pet 1001 and c = 351 gives 1002.
        if (m_petLotteryProbabilities[i] > 0 && sum >= c) return FIRST_PET_ID + i;
    }
    return 0;
}

int LotteryManager::drawPet(Random& random) {
    const int total = getPetTotalLotteryProbabilities();
    if (total < 1) return 0;
    // The shift by one turns 0..total-1 into the 1..total that petForDraw expects.
    return petForDraw(random.nextInt(total) + 1);
}

int LotteryManager::getRandomToolsPros(int i) { return i >= 0 && i < RANDOM_TOOL_KINDS ? RANDOM_TOOL_PROS[i] : 0; }

int LotteryManager::getRandomToolsTotalPros() {
    int total = 0;
    for (int w : RANDOM_TOOL_PROS) total += w;
    return total;
}

// The running sums are 60, 80, 90, 150, 170 and 180, so c = 60 gives kind 1, c = 61 kind 2 and c =
// 91 kind 4.
int LotteryManager::randomToolForDraw(int c) {
    int sum = 0;
    for (int k = 0; k < RANDOM_TOOL_KINDS; ++k) {
        sum += RANDOM_TOOL_PROS[k];
        if (sum >= c) return k + 1;
    }
    return 1;
}
