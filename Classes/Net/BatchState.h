#pragma once

#include <atomic>

// The one state of the command channel, shared by the frame loop and the batch worker: idle, a batch in flight,
// or an exchange done and waiting for the frame loop. Only these transitions exist: idle -> in flight
// (sendCommands), in flight -> done (the worker, after everything it writes), done -> idle (the frame loop).
class BatchState {
public:
    enum Value : int { Idle = 0, InFlight = 1, Done = 2 };

    // Read-only view of one state as a flag (the channel's historic flag names).
    class FlagView {
    public:
        constexpr FlagView(const BatchState& state, Value value) : state(state), value(value) {}
        operator bool() const { return state.load() == value; }

    private:
        const BatchState& state;
        Value value;
    };

    Value load() const { return static_cast<Value>(value.load(std::memory_order_acquire)); }
    // Claims the channel for a new batch; false when a batch is in flight or its result still waits.
    bool tryBegin() {
        int expected = Idle;
        return value.compare_exchange_strong(expected, InFlight, std::memory_order_acq_rel);
    }
    // Publishes the finished exchange; everything written before becomes visible to the frame loop.
    void finish() { value.store(Done, std::memory_order_release); }
    // Takes a finished exchange back to idle; false when none was waiting.
    bool tryConsume() {
        int expected = Done;
        return value.compare_exchange_strong(expected, Idle, std::memory_order_acq_rel);
    }

private:
    std::atomic<int> value{Idle};
};
