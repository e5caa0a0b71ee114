#pragma once

class Random;

// The weights of the game's draws: which pet the summon machine gives (cheap pets and low levels come more often; a
// pet at level 10 can no longer be drawn), which kind the pre-round random item becomes, and where the gold rush's
// prize wheel stops (six segments, each a weight and a coin multiplier).
class LotteryManager {
public:
    static constexpr int PET_COUNT = 12;  // pets 1001 ... 1012, entry i for pet 1001 + i
    static constexpr int FIRST_PET_ID = 1001;
    static constexpr int RANDOM_TOOL_KINDS = 6;

    static int m_petLotteryProbabilitiesOriginal[PET_COUNT];
    static int m_petRankLotteryProbabilities[PET_COUNT];
    static int m_petLotteryProbabilities[PET_COUNT];
    static const int RANDOM_TOOL_PROS[RANDOM_TOOL_KINDS];

    // Current weights from the profile's pet levels.
    static void initPetProbabilities();
    static int getPetLotteryProbabilities(int i);
    static int getPetTotalLotteryProbabilities();
    // Pet 1001 + i gained a level: its weight drops by its weight per level (never below 0).
    static void changePetLotteryProbabilities(int i);
    // The first pet id whose cumulative weight reaches c (1 <= c <= total); 0 when none does.
    static int petForDraw(int c);
    // One weighted draw from the random source; 0 when every weight is 0.
    static int drawPet(Random& random);

    // Weights of the random item's kinds 1 ... 6 (i = kind - 1) and their sum, 180.
    static int getRandomToolsPros(int i);
    static int getRandomToolsTotalPros();
    // The first kind whose running weight sum reaches c; 1 when none does.
    static int randomToolForDraw(int c);

    // --- the gold rush's prize wheel ---
    static constexpr int GOLD_RUSH_SEGMENTS = 6;
    static const int m_goldRushLotteryProbabilities[GOLD_RUSH_SEGMENTS];
    static const int m_goldRushLotteryReward[GOLD_RUSH_SEGMENTS];
    // The weight and the multiplier of a segment (0 for an index outside 0..5).
    static int getGoldRushLotteryProbabilities(int index);
    static int getGoldRushLotteryReward(int index);
    // The sum of the weights (120).
    static int getGoldRushTotalProbabilities();
    // The segment of a draw c in 1..total: the first whose running sum of weights reaches c (c above the total
    // gives the last).
    static int getGoldRushSegment(int c);
    // One draw: c = nextInt(total) + 1, then its segment.
    static int drawGoldRushSegment(Random& random);
};
