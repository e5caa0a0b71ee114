/*
 * Supplies bubble colours and other random choices from separate streams, so a draw from one does
 * not shift the others. Starting with the same seeds and making the same calls in the same order
 * repeats the results. The number of colours in play follows one of two curves, by elapsed time or
 * by onLineCounter, and the second moves only through getOnLinePopNextInt().
 */
#include "Classes/Board/RandomManager.h"

#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

long long RandomManager::getCurrentTimeMS() {
    return static_cast<long long>(engine::Clock::get().nowMillis());
}

// Seeds are read in the order line, shooter, global at program load.
long long RandomManager::onLinePopSeed = RandomManager::getCurrentTimeMS();
long long RandomManager::throwUpPopSeed = RandomManager::getCurrentTimeMS();
long long RandomManager::globalSeed = RandomManager::getCurrentTimeMS();
// Statics in one source file are initialised in the order of their definitions, so the seeds must
// stay above the generators that take them.
Random RandomManager::onLinePopRandom(RandomManager::onLinePopSeed);
Random RandomManager::throwUpPopRandom(RandomManager::throwUpPopSeed);
Random RandomManager::globalRandom(RandomManager::globalSeed);
Random RandomManager::luckyLineRandom(RandomManager::LUCKY_LINE_SEED);
int RandomManager::onLineCounter = 0;
int RandomManager::throwUpCounter = 0;
int RandomManager::globalCounter = 0;
int RandomManager::goldRushPops[3] = {0, 0, 0};

void RandomManager::initRandom() {
    engine::log("==========>RandomManager initRandom============");
    long long line = getCurrentTimeMS();
    long long thr = getCurrentTimeMS();
    long long glob = getCurrentTimeMS();
    initRandomWithSeeds(line, thr, glob);
}

void RandomManager::initRandomWithSeeds(long long lineSeed, long long throwSeed, long long globalSeedValue) {
    onLineCounter = 0;
    throwUpCounter = 0;
    globalCounter = 0;
    // The seeds are stored as well as used, so they can be read back and passed in again to repeat
    // a round.
    onLinePopSeed = lineSeed;
    throwUpPopSeed = throwSeed;
    globalSeed = globalSeedValue;
    onLinePopRandom.setSeed(onLinePopSeed);
    throwUpPopRandom.setSeed(throwUpPopSeed);
    globalRandom.setSeed(globalSeed);
    // A replay's lucky lines must not depend on the rounds played before it in this process.
    luckyLineRandom.setSeed(LUCKY_LINE_SEED);
    goldRushPops[0] = goldRushPops[1] = goldRushPops[2] = 0;
}

int RandomManager::getPopTypesCountByTime(float ms) {
    if (ms <= 20000.0f) return 3;
    if (ms <= 30000.0f) return 4;
    if (ms <= 40000.0f) return 5;
    if (ms <= 55000.0f) return 6;
    if (ms <= 75000.0f) return 7;
    return 8;
}

// At 25000 ms four colours are in play: nextInt(4) gives 0..3 and the result is 1..4. Unlike
// getThrowUpPopNextInt(), this does not count the draw.
int RandomManager::getThrowUpPopByTime(float ms) {
    return 1 + throwUpPopRandom.nextInt(getPopTypesCountByTime(ms));
}

// Leaves onLineCounter alone, so draws by time do not advance the curves by count.
int RandomManager::getOnlinePopByTime(float ms) {
    return 1 + onLinePopRandom.nextInt(getPopTypesCountByTime(ms));
}

float RandomManager::getPopUpdateInterval(float ms) {
    if (ms <= 20000.0f) return 10000.0f;
    if (ms <= 30000.0f) return 9000.0f;
    if (ms <= 40000.0f) return 8000.0f;
    if (ms <= 50000.0f) return 7000.0f;
    if (ms <= 60000.0f) return 6000.0f;
    if (ms <= 70000.0f) return 5000.0f;
    if (ms <= 80000.0f) return 4000.0f;
    return 3000.0f;
}

// Returns 1..n rather than 0..n-1, so callers that index an array subtract 1.
int RandomManager::getGlobalRandom(int n) {
    ++globalCounter;
    return 1 + globalRandom.nextInt(n);
}

// Draws of 1..10000 give 0.0001 up to and including 1.0; 0 never comes out.
float RandomManager::getGlobalRandom_0_1() {
    return static_cast<float>(getGlobalRandom(10000) / 10000.0);
}

void RandomManager::initGoldRushPops(int n) {
    if (n > 3) {
        engine::log("RandomManager::initGoldRushPops: %d colours asked, 3 drawn", n);
        n = 3;
    }
    std::vector<int> colours{1, 2, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < n; ++i) {
        // k is a place in the list of colours still left, and erasing the drawn one prevents
        // repeats. Drawing 3 twice gives the colours 3 and 4, since 4 has moved up to third place.
        int k = getGlobalRandom(static_cast<int>(colours.size()));
        goldRushPops[i] = colours[k - 1];
        colours.erase(colours.begin() + (k - 1));
    }
}

// All three slots take part whatever n was given to initGoldRushPops(), so three colours must have
// been drawn beforehand.
int RandomManager::getGoldRushPop() {
    int k = getGlobalRandom(3);
    return goldRushPops[k - 1];
}

int RandomManager::getPopTypesCount() {
    int c = onLineCounter;
    if (c <= 60) return 3;
    if (c <= 70) return 4;
    if (c <= 90) return 5;
    if (c <= 110) return 6;
    if (c <= 130) return 7;
    return 8;
}

int RandomManager::getThrowUpPopNextInt(int) {
    // The count of shooter draws has no influence on the colours: getPopTypesCount() looks at
    // onLineCounter, so the shooter's range widens with the line draws.
    ++throwUpCounter;
    return 1 + throwUpPopRandom.nextInt(getPopTypesCount());
}

int RandomManager::getOnLinePopNextInt(int) {
    // Raised before the curve is read: the 61st draw already counts as 61 and chooses from four
    // colours instead of three.
    ++onLineCounter;
    return 1 + onLinePopRandom.nextInt(getPopTypesCount());
}

// Uses the same counter as getPopTypesCount() but with its own bounds: at 100 line draws six
// colours are in play and the interval is 6000 ms.
float RandomManager::getPopUpdateInterval() {
    int c = onLineCounter;
    if (c <= 60) return 7000.0f;
    if (c <= 130) return 6000.0f;
    if (c <= 180) return 5000.0f;
    if (c <= 220) return 4000.0f;
    return 3000.0f;
}
