/*
 * Builds each kind of random value from next(), which advances the single 48-bit state. The number
 * of steps differs: nextLong() and nextDouble() take two, nextBytes() one for every four bytes,
 * and nextInt(n) repeats when it rejects a draw. Adding, dropping or reordering calls therefore
 * changes everything drawn later from the same seed.
 */
#include "Classes/Board/Random.h"

#include "engine/platform/Log.h"

Random::Random(long long seed) {
    state = 0;
    setSeed(seed);
}

void Random::setSeed(long long seed) {
    // Only the low 48 bits of the seed survive, so seeds that differ above them give the same
    // sequence.
    state = (static_cast<uint64_t>(seed) ^ MULTIPLIER) & MASK;
}

int Random::next(int bits) {
    state = (state * MULTIPLIER + ADDEND) & MASK;
    return static_cast<int32_t>(static_cast<uint32_t>(state >> (48 - bits)));
}

int Random::nextInt() {
    return next(32);
}

int Random::nextInt(int n) {
    if (n <= 0) {
        engine::log("Random::nextInt: bound %d is not positive", n);
        return 0;
    }
    // A power of two takes the top bits of the draw and needs no retry: n = 8 with a draw of 2^30
    // gives 4.
    if ((n & -n) == n) {
        return static_cast<int>((static_cast<int64_t>(n) * static_cast<int64_t>(next(31))) >> 31);
    }
    int bits = 0;
    int val = 0;
    do {
        bits = next(31);
        val = bits % n;
        // The sum must wrap like 32-bit arithmetic: a negative result marks the incomplete last block.
    } while (static_cast<int32_t>(static_cast<uint32_t>(bits) - static_cast<uint32_t>(val) +
                                  static_cast<uint32_t>(n - 1)) < 0);
    return val;
}

long long Random::nextLong() {
    int64_t high = static_cast<int64_t>(next(32));
    int64_t low = static_cast<int64_t>(next(32));
    return static_cast<long long>(static_cast<uint64_t>(high) << 32) + low;
}

bool Random::nextBoolean() {
    return next(1) != 0;
}

float Random::nextFloat() {
    return static_cast<float>(next(24)) / static_cast<float>(1 << 24);
}

double Random::nextDouble() {
    int64_t hi = static_cast<int64_t>(next(26));
    int64_t lo = static_cast<int64_t>(next(27));
    return static_cast<double>((hi << 27) + lo) * (1.0 / static_cast<double>(1LL << 53));
}

void Random::nextBytes(signed char* buf, unsigned len) {
    int r = 0;
    for (unsigned i = 0; i < len; ++i) {
        if (i % 4 == 0) r = nextInt();
        buf[i] = static_cast<signed char>(r & 0xFF);
        r >>= 8;
    }
}

bool Random::hit(float p) {
    // nextFloat() stays below 1, so p = 1 hits every time.
    return p >= nextFloat();
}
