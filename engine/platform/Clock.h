#pragma once

#include <cstdint>
#include <ctime>
#include <memory>

namespace engine {

// The one source of wall-clock time and randomness seeds. The engine itself advances only by the dt handed to the
// frame loop; everything that reads the time of day reads it here, so tests and replays can inject their own.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the epoch.
    virtual int64_t nowMillis() const = 0;
    // Microseconds since the epoch (sound timing, GUIDs).
    virtual int64_t nowMicros() const { return nowMillis() * 1000; }
    // Whole seconds since the epoch.
    int64_t nowSeconds() const { return nowMillis() / 1000; }
    // Local calendar time of nowSeconds().
    virtual std::tm localTime() const;
    // A seed for the random streams.
    virtual uint32_t seed() const { return static_cast<uint32_t>(nowMillis()); }

    // The installed clock (the system clock unless one was installed).
    static Clock& get();
    // Installs a clock; null restores the system clock. A replaced clock is kept alive for threads still reading
    // it; install from one thread (the tests' and the program's start-up).
    static void install(std::shared_ptr<Clock> clock);
};

// The real clock.
class SystemClock : public Clock {
public:
    int64_t nowMillis() const override;
    int64_t nowMicros() const override;
};

// A clock that only moves when told to; local time is computed in the process's time zone unless a UTC offset is set.
class ManualClock : public Clock {
public:
    explicit ManualClock(int64_t startMillis = 0, uint32_t fixedSeed = 0) : millis(startMillis), fixedSeed(fixedSeed) {}
    int64_t nowMillis() const override { return millis; }
    uint32_t seed() const override { return fixedSeed; }
    void setMillis(int64_t ms) { millis = ms; }
    void advanceMillis(int64_t ms) { millis += ms; }
    void setSeed(uint32_t s) { fixedSeed = s; }

private:
    int64_t millis;
    uint32_t fixedSeed;
};

}  // namespace engine
