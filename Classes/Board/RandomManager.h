#pragma once

#include "Classes/Board/Random.h"

// The round's three independent random streams (new lines, shooter, everything else) and the difficulty curves.
// Static only: no instance is made.
class RandomManager {
public:
    RandomManager() = delete;

    static Random onLinePopRandom;
    static Random throwUpPopRandom;
    static Random globalRandom;
    // The lucky lines' run draws: a process-wide stream that rounds never re-seed; a replay starts it afresh.
    static Random luckyLineRandom;
    static constexpr long long LUCKY_LINE_SEED = 0x1234ABCD330ELL ^ 0x5DEECE66DLL;
    static long long onLinePopSeed;
    static long long throwUpPopSeed;
    static long long globalSeed;
    static int onLineCounter;
    static int throwUpCounter;
    static int globalCounter;
    static int goldRushPops[3];

    // Wall-clock milliseconds, read through the engine clock.
    static long long getCurrentTimeMS();
    // Fresh time seeds for the three streams (line, shooter, global), counters and gold-rush colours cleared.
    static void initRandom();
    // Gives each stream a known seed; tests and replays use it instead of initRandom().
    static void initRandomWithSeeds(long long lineSeed, long long throwSeed, long long globalSeedValue);

    // Curves by the round's elapsed time in milliseconds (bounds inclusive).
    static int getPopTypesCountByTime(float ms);
    static int getThrowUpPopByTime(float ms);
    static int getOnlinePopByTime(float ms);
    static float getPopUpdateInterval(float ms);

    static int getGlobalRandom(int n);
    static float getGlobalRandom_0_1();
    static void initGoldRushPops(int n);
    static int getGoldRushPop();

    // Curves by the number of line draws, used when difficulty by time is off.
    static int getPopTypesCount();
    static int getThrowUpPopNextInt(int unused);
    static int getOnLinePopNextInt(int unused);
    static float getPopUpdateInterval();
};
