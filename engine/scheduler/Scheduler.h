#pragma once

#include <climits>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Repeat count of an endless timer.
inline constexpr unsigned int kRepeatForever = UINT_MAX;

// Per-frame updates and interval timers, keyed by an owner (any pointer, usually a node) and a name.
// Scheduler::update(dt) runs the per-frame updates in priority order (lower first; equal priorities in order of
// registration), then the interval timers in order of registration. Entries added during update start with the next
// frame; entries removed during update are skipped at once. Owners can be paused and resumed as a whole.
class Scheduler {
public:
    using Callback = std::function<void(float)>;

    // Most calls a timer makes in one frame when dt spans several intervals (catching up after a long frame).
    static constexpr unsigned int kMaxCatchUpCalls = 8;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // A timer: repeat = number of calls in total (kRepeatForever = endless; 0 is taken as 1). With delay > 0 the
    // first call comes when delay seconds have passed, otherwise after one interval; the rest every interval.
    // interval 0 = every frame. Each call gets the time since the previous call (or since scheduling). When one
    // frame spans several intervals the timer is called once per elapsed interval, at most kMaxCatchUpCalls times.
    // Scheduling an existing (owner, key) replaces its timer (the count restarts).
    void schedule(Callback fn, void* owner, const std::string& key, float interval, unsigned int repeat, float delay,
                  bool paused);
    // One call after delay seconds.
    void scheduleOnce(Callback fn, void* owner, const std::string& key, float delay, bool paused);
    void unschedule(const std::string& key, void* owner);
    bool isScheduled(const std::string& key, void* owner) const;

    // A per-frame update; one per owner (a second call changes nothing but logs).
    void scheduleUpdate(Callback fn, void* owner, int priority, bool paused);
    void unscheduleUpdate(void* owner);
    bool hasUpdate(void* owner) const;

    // Removes the owner's timers and update.
    void unscheduleAllForTarget(void* owner);
    // Removes everything.
    void unscheduleAll();

    void pauseTarget(void* owner);
    void resumeTarget(void* owner);
    bool isTargetPaused(void* owner) const;

    // Multiplies every dt (1 = normal).
    void setTimeScale(float s) { timeScale = s; }
    float getTimeScale() const { return timeScale; }

    // runUpdates(dt) then runTimers(dt).
    void update(float dt);
    // Marks the start of a frame: timers scheduled from now until runTimers start counting with the next frame.
    void beginFrame() { frameOpen = true; }
    void runUpdates(float dt);
    void runTimers(float dt);

    std::size_t getTimerCount() const;
    std::size_t getUpdateCount() const;

private:
    struct OwnerState {
        bool paused = false;
        unsigned int entries = 0;
    };
    struct UpdateEntry {
        Callback fn;
        void* owner = nullptr;
        OwnerState* state = nullptr;
        int priority = 0;
        bool removed = false;
    };
    struct TimerEntry {
        Callback fn;
        void* owner = nullptr;
        OwnerState* state = nullptr;
        std::string key;
        float interval = 0.0f;
        float delay = 0.0f;
        unsigned int remaining = 0;  // calls left (kRepeatForever = endless)
        bool useDelay = false;
        double elapsed = 0.0;        // since the last call
        double sinceLast = 0.0;
        bool removed = false;
        bool skipThisFrame = false;
    };

    OwnerState* stateFor(void* owner, bool paused);
    void dropOwnerRef(void* owner);
    // Marks the live entries of both lists that match as removed (compact() drops them).
    template <class Entry, class Match>
    void removeWhere(std::vector<std::unique_ptr<Entry>>& list, std::vector<std::unique_ptr<Entry>>& pending,
                     const Match& match);
    void insertByPriority(std::unique_ptr<UpdateEntry> u);
    void compact();
    void mergePending();

    std::unordered_map<void*, OwnerState> owners;
    std::vector<std::unique_ptr<UpdateEntry>> updates;
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates;
    std::vector<std::unique_ptr<TimerEntry>> timers;
    std::vector<std::unique_ptr<TimerEntry>> pendingTimers;
    bool updating = false;
    bool dirty = false;
    bool frameOpen = false;
    float timeScale = 1.0f;
};

}  // namespace engine
