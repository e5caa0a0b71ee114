#pragma once

#include <cstdint>

// A 48-bit linear congruential generator whose output is fixed for every seed, so a seed replays the same
// sequence on every device.
class Random {
public:
    static constexpr uint64_t MULTIPLIER = 0x5DEECE66DULL;
    static constexpr uint64_t ADDEND = 0xBULL;
    static constexpr uint64_t MASK = (1ULL << 48) - 1;

    explicit Random(long long seed);

    void setSeed(long long seed);
    // Advances the state once and returns its top `bits` bits (1..32) as a signed 32-bit value.
    int next(int bits);
    int nextInt();
    // Uniform in 0..n-1; n must be at least 1 (smaller values give 0 and log).
    int nextInt(int n);
    long long nextLong();
    bool nextBoolean();
    float nextFloat();
    double nextDouble();
    void nextBytes(signed char* buf, unsigned len);
    // True with probability p: p >= nextFloat().
    bool hit(float p);

    uint64_t getState() const { return state; }

private:
    uint64_t state = 0;
};
