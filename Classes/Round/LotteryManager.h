#pragma once

class Random;

// The prize wheel's tables: the weight and the coin multiplier of each of its six segments.
class LotteryManager {
public:
    LotteryManager() = delete;

    static constexpr int GOLD_RUSH_SEGMENTS = 6;
    static const int m_goldRushLotteryProbabilities[GOLD_RUSH_SEGMENTS];
    static const int m_goldRushLotteryReward[GOLD_RUSH_SEGMENTS];

    // The weight and the multiplier of a segment (0 for an index outside 0..5).
    static int getGoldRushLotteryProbabilities(int index);
    static int getGoldRushLotteryReward(int index);
    // The sum of the weights (120).
    static int getGoldRushTotalProbabilities();
    // The segment of a draw c in 1..total: the first whose running sum of weights reaches c (c outside the range
    // is clamped into it).
    static int getGoldRushSegment(int c);
    // One draw: c = nextInt(total) + 1, then its segment.
    static int drawGoldRushSegment(Random& random);
};
