#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>

// A double-ended queue behind one mutex. Single operations lock by themselves; locked() runs a longer step on the
// queue (and on whatever state the caller keeps beside it) under the same mutex.
template <class T>
class ConcurrentQueue {
public:
    void push(T value) {
        std::lock_guard<std::mutex> lock(mutex);
        items.push_back(std::move(value));
    }
    // Copies the oldest element; false when empty.
    bool front(T& out) const {
        std::lock_guard<std::mutex> lock(mutex);
        if (items.empty()) return false;
        out = items.front();
        return true;
    }
    bool popFront() {
        std::lock_guard<std::mutex> lock(mutex);
        if (items.empty()) return false;
        items.pop_front();
        return true;
    }
    std::size_t size() const {
        std::lock_guard<std::mutex> lock(mutex);
        return items.size();
    }
    template <class F>
    decltype(auto) locked(F&& step) {
        std::lock_guard<std::mutex> lock(mutex);
        return step(items);
    }

private:
    mutable std::mutex mutex;
    std::deque<T> items;
};
