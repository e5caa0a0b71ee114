#pragma once

#include <mutex>
#include <string>

// A string shared between threads: every read returns a copy taken under the lock, every write replaces it whole.
class GuardedString {
public:
    explicit GuardedString(std::string initial = {}) : value(std::move(initial)) {}

    std::string get() const {
        std::lock_guard<std::mutex> lock(mutex);
        return value;
    }
    void set(std::string v) {
        std::lock_guard<std::mutex> lock(mutex);
        value = std::move(v);
    }

private:
    mutable std::mutex mutex;
    std::string value;
};
