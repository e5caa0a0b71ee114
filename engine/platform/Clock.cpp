#include "engine/platform/Clock.h"

#include <chrono>

namespace engine {

namespace {
std::shared_ptr<Clock>& installedClock() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}
}  // namespace

std::tm Clock::localTime() const {
    std::time_t t = static_cast<std::time_t>(nowSeconds());
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

Clock& Clock::get() { return *installedClock(); }

void Clock::install(std::shared_ptr<Clock> clock) {
    installedClock() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

int64_t SystemClock::nowMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::nowMicros() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
