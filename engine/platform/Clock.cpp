#include "engine/platform/Clock.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

namespace engine {

namespace {
// Threads of their own (statistics retries, workers) read the clock while a test installs another one, and may
// still run while the process ends: every clock ever installed stays alive, and so does this holder.
struct InstalledClocks {
    std::mutex mutex;
    std::vector<std::shared_ptr<Clock>> kept;
    std::atomic<Clock*> current{nullptr};
};

InstalledClocks& installed() {
    static InstalledClocks* const clocks = [] {
        auto* c = new InstalledClocks();
        c->kept.push_back(std::make_shared<SystemClock>());
        c->current.store(c->kept.back().get());
        return c;
    }();
    return *clocks;
}
}  // namespace

std::tm Clock::localTime() const {
    std::time_t t = static_cast<std::time_t>(nowSeconds());
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

Clock& Clock::get() { return *installed().current.load(std::memory_order_acquire); }

void Clock::install(std::shared_ptr<Clock> clock) {
    InstalledClocks& clocks = installed();
    std::lock_guard<std::mutex> lock(clocks.mutex);
    if (clock) {
        clocks.kept.push_back(std::move(clock));
        clocks.current.store(clocks.kept.back().get(), std::memory_order_release);
    } else {
        // The system clock made first stays the one restored.
        clocks.current.store(clocks.kept.front().get(), std::memory_order_release);
    }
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
