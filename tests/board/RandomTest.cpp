/*
 * Pins down the random numbers the game is built on: the seeded generator, then the manager that
 * keeps separate streams for new rows, for the shooter and for general use. Most checks run a
 * second generator from the same seed in step with the first and compare results and state, so one
 * draw too many or too few shows up. The manager's streams, counters and gold rush colours are
 * static, so tests seed it before they rely on them.
 */
#include <gtest/gtest.h>

#include <set>

#include "Classes/Board/Random.h"
#include "Classes/Board/RandomManager.h"

TEST(Random, KnownOutputs) {
    Random r(0);
    EXPECT_EQ(r.nextInt(), -1155484576);
    EXPECT_EQ(r.nextInt(), -723955400);

    Random r42(42);
    EXPECT_EQ(r42.nextInt(10), 0);

    // setSeed restarts the sequence whatever came before.
    r.setSeed(0);
    EXPECT_EQ(r.nextInt(), -1155484576);
    EXPECT_EQ(r.getState() >> 48, 0u) << "only the low 48 bits are ever used";
}

TEST(Random, PowerOfTwoBoundDrawsOneStep) {
    Random a(7), b(7);
    for (int i = 0; i < 50; ++i) {
        int v = a.nextInt(8);
        // A power of two keeps the top bits of a single 31-bit draw: for a draw of 2^30, 8 x 2^30
        // >> 31 is 4. The factor is 8LL because the product does not fit in 32 bits.
        int expected = static_cast<int>((8LL * b.next(31)) >> 31);
        EXPECT_EQ(v, expected);
        EXPECT_EQ(a.getState(), b.getState());
    }
}

TEST(Random, RejectionDrawsAgainUntilTheBlockIsComplete) {
    // With a bound just above 2^30 about half of all draws fall into the incomplete last block and are rejected.
    const int n = (1 << 30) + 1;
    Random a(12345), b(12345);
    int rejected = 0;
    for (int i = 0; i < 40; ++i) {
        int v = a.nextInt(n);
        int bits, val, draws = 0;
        do {
            // Mirrors the rejection rule. For bits below n, bits - val is 0 and the sum is 2^30,
            // so the draw counts. From n upwards bits - val is n and the sum 2^31 + 1, negative as
            // a 32-bit int, so it is drawn again. The sum is unsigned because signed overflow
            // would be undefined.
            bits = b.next(31);
            val = bits % n;
            ++draws;
        } while (static_cast<int32_t>(static_cast<uint32_t>(bits) - static_cast<uint32_t>(val) +
                                      static_cast<uint32_t>(n - 1)) < 0);
        rejected += draws - 1;
        EXPECT_EQ(v, val);
        EXPECT_EQ(a.getState(), b.getState());
        EXPECT_GE(v, 0);
        EXPECT_LT(v, n);
    }
    EXPECT_GT(rejected, 0) << "the rejection path was never taken";
}

TEST(Random, OtherDrawsStayInRange) {
    Random r(99);
    for (int i = 0; i < 1000; ++i) {
        float f = r.nextFloat();
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 1.0f);
        double d = r.nextDouble();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
        int k = r.nextInt(3);
        EXPECT_TRUE(k >= 0 && k < 3);
    }
    EXPECT_TRUE(r.hit(1.0f));
    EXPECT_FALSE(r.hit(-0.5f));

    // nextBytes takes a fresh int every four bytes, low byte first.
    Random a(5), b(5);
    signed char buf[6];
    // Six bytes use up two ints; the upper two bytes of the second are dropped, not kept for a
    // later call.
    a.nextBytes(buf, 6);
    int r0 = b.nextInt(), r1 = b.nextInt();
    EXPECT_EQ(buf[0], static_cast<signed char>(r0 & 0xFF));
    EXPECT_EQ(buf[3], static_cast<signed char>((r0 >> 24) & 0xFF));
    EXPECT_EQ(buf[4], static_cast<signed char>(r1 & 0xFF));
    EXPECT_EQ(buf[5], static_cast<signed char>((r1 >> 8) & 0xFF));

    Random l(0);
    Random l2(0);
    long long hi = l2.next(32), lo = l2.next(32);
    // The low half is added, not or-ed in, so a negative one borrows from the high half: 1 and -1
    // give 4294967295. The shift is done unsigned to stay defined for a negative high half.
    EXPECT_EQ(l.nextLong(), static_cast<long long>(static_cast<unsigned long long>(hi) << 32) + lo);
}

TEST(RandomManager, CurvesAtTheirInclusiveBounds) {
    struct Row { float ms; int colours; float interval; };
    // An upper bound belongs to its own step, so 20000 still gives 3 colours and 20000.5 gives 4.
    // The two curves step separately: 50001 changes the interval alone, 55001 the colours alone.
    const Row rows[] = {
        {0.0f, 3, 10000}, {20000.0f, 3, 10000}, {20000.5f, 4, 9000}, {30000.0f, 4, 9000},
        {30001.0f, 5, 8000}, {40000.0f, 5, 8000}, {40001.0f, 6, 7000}, {50000.0f, 6, 7000},
        {50001.0f, 6, 6000}, {55000.0f, 6, 6000}, {55001.0f, 7, 6000}, {60000.0f, 7, 6000},
        {60001.0f, 7, 5000}, {70000.0f, 7, 5000}, {70001.0f, 7, 4000}, {75000.0f, 7, 4000},
        {75001.0f, 8, 4000}, {80000.0f, 8, 4000}, {80001.0f, 8, 3000}, {1e7f, 8, 3000},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(RandomManager::getPopTypesCountByTime(r.ms), r.colours) << r.ms;
        EXPECT_EQ(RandomManager::getPopUpdateInterval(r.ms), r.interval) << r.ms;
    }
}

TEST(RandomManager, CountBasedCurvesFollowTheLineCounter) {
    RandomManager::initRandomWithSeeds(1, 2, 3);
    struct Row { int counter; int colours; float interval; };
    const Row rows[] = {{0, 3, 7000}, {60, 3, 7000}, {61, 4, 6000}, {70, 4, 6000}, {71, 5, 6000},
                        {90, 5, 6000}, {91, 6, 6000}, {110, 6, 6000}, {111, 7, 6000}, {130, 7, 6000},
                        {131, 8, 5000}, {180, 8, 5000}, {181, 8, 4000}, {220, 8, 4000}, {221, 8, 3000}};
    for (const Row& r : rows) {
        RandomManager::onLineCounter = r.counter;
        EXPECT_EQ(RandomManager::getPopTypesCount(), r.colours) << r.counter;
        EXPECT_EQ(RandomManager::getPopUpdateInterval(), r.interval) << r.counter;
    }
    // Shooter draws do not move the line counter, so the shooter's palette grows only with lines.
    RandomManager::onLineCounter = 0;
    for (int i = 0; i < 100; ++i) {
        // Eight colours are asked for, but at line counter 0 the palette has 3, so the result must
        // lie in 1 to 3.
        int c = RandomManager::getThrowUpPopNextInt(8);
        EXPECT_TRUE(c >= 1 && c <= 3);
    }
    EXPECT_EQ(RandomManager::onLineCounter, 0);
    EXPECT_EQ(RandomManager::throwUpCounter, 100);
    RandomManager::getOnLinePopNextInt(8);
    EXPECT_EQ(RandomManager::onLineCounter, 1);
}

TEST(RandomManager, StreamsAreIndependentAndSeeded) {
    RandomManager::initRandomWithSeeds(10, 20, 30);
    int line1 = RandomManager::getOnlinePopByTime(0);
    RandomManager::initRandomWithSeeds(10, 20, 30);
    for (int i = 0; i < 10; ++i) RandomManager::getThrowUpPopByTime(0);  // shooter draws in between
    EXPECT_EQ(RandomManager::getOnlinePopByTime(0), line1);

    Random ref(10);
    RandomManager::initRandomWithSeeds(10, 20, 30);
    // The first seed feeds the row stream, and one row colour costs one draw: at 80000 ms the
    // palette has 8 colours, hence 1 + nextInt(8).
    EXPECT_EQ(RandomManager::getOnlinePopByTime(80000), 1 + ref.nextInt(8));
}

TEST(RandomManager, GlobalZeroToOneIsNeverZero) {
    RandomManager::initRandomWithSeeds(1, 2, 3);
    Random ref(3);
    for (int i = 0; i < 2000; ++i) {
        float v = RandomManager::getGlobalRandom_0_1();
        // The draw runs from 1 to 10000, so the value runs from 0.0001 to 1. The division is done
        // in double and then narrowed; the exact comparison depends on that order.
        float expected = static_cast<float>((1 + ref.nextInt(10000)) / 10000.0);
        EXPECT_EQ(v, expected);
        EXPECT_GT(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    EXPECT_EQ(RandomManager::globalCounter, 2000);
}

TEST(RandomManager, GoldRushColoursAreThreeDistinctColours) {
    for (long long seed = 0; seed < 200; ++seed) {
        RandomManager::initRandomWithSeeds(1, 2, seed);
        RandomManager::initGoldRushPops(3);
        std::set<int> colours(RandomManager::goldRushPops, RandomManager::goldRushPops + 3);
        ASSERT_EQ(colours.size(), 3u) << seed;
        for (int c : colours) EXPECT_TRUE(c >= 1 && c <= 8);
        for (int i = 0; i < 20; ++i) EXPECT_EQ(colours.count(RandomManager::getGoldRushPop()), 1u);
    }
    // The k-th remaining colour is taken: with the draws replayed by hand the result is known.
    RandomManager::initRandomWithSeeds(1, 2, 77);
    Random ref(77);
    int k1 = 1 + ref.nextInt(8), k2 = 1 + ref.nextInt(7), k3 = 1 + ref.nextInt(6);
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    // Each pick counts positions in what is left, not colours: with k1 = 3 and k2 = 3 the first
    // pick is colour 3 and the second colour 4, now third in the list.
    int e1 = list[k1 - 1]; list.erase(list.begin() + k1 - 1);
    int e2 = list[k2 - 1]; list.erase(list.begin() + k2 - 1);
    int e3 = list[k3 - 1];
    RandomManager::initGoldRushPops(3);
    EXPECT_EQ(RandomManager::goldRushPops[0], e1);
    EXPECT_EQ(RandomManager::goldRushPops[1], e2);
    EXPECT_EQ(RandomManager::goldRushPops[2], e3);
    // A fresh round clears them.
    RandomManager::initRandom();
    EXPECT_EQ(RandomManager::goldRushPops[0], 0);
}
