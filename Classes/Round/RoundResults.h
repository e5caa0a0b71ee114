#pragma once

// What a finished normal round credits to the profile: coins, experience, level and level bonus, records, the daily
// counters and the gold-rush attempt. apply() writes them to Player in the fixed order the score screen relies on
// and hands the values to the score screen (ShowScoreLayer's statics).
class RoundResults {
public:
    static constexpr int DAILY_TASK_FIRST = 3000;
    static constexpr int DAILY_TASK_COUNT = 15;
    static constexpr int DISCOUNT_COINS = 2001;
    static constexpr int DISCOUNT_EXPERIENCE = 2002;
    static constexpr int EXP_PER_COMBO = 5;
    static constexpr int EXP_PER_ROUND = 350;
    static constexpr int QUEST_SLOT_COUNT = 7;

    // The round as it ended.
    struct Round {
        int gold = 0;
        int score = 0;
        int maxCombo = 0;
        int dailyTasks[DAILY_TASK_COUNT] = {};
    };

    // What was credited (the score screen's values) and the flags the celebrations read.
    int gold = 0;               // coins credited
    int score = 0;              // final score
    int exps = 0;               // experience credited
    int levelBonus = 0;         // percent
    int scoreBonus = 0;         // points the level bonus added
    int randomItemExtra = 0;    // what the random item added
    int coinMultiplier = 1;
    int expMultiplier = 1;
    bool levelUp = false;
    bool newWeeklyBest = false;
    bool newBest = false;

    static RoundResults apply(const Round& round);
    // Whether the results of a round count one more gold-rush attempt: not on the day a gold rush was earned.
    static bool shouldCountAttempt(int attempts, int triggerTime, int now);
    // The percentage the score screen shows for a random item type 1..6 (0 otherwise).
    static int randomItemPercent(int type);
};
