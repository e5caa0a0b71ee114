/*
 * Drives per-frame callbacks: updates in ascending priority first, then timers, both with dt
 * multiplied by timeScale. Callbacks may schedule and unschedule freely, because during a pass new
 * entries wait in the pending lists and removed ones are just flagged; mergePending and compact
 * apply the changes once the loop is over. Entries of one owner share a counted OwnerState that
 * holds the pause flag. An entry's state pointer may be read only while the entry is not flagged
 * as removed, since the state can disappear with its last live entry.
 */
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// Pending entries are searched too, so something scheduled inside a callback is visible at once,
// and flagged entries already count as gone.
template <class Entry, class Match>
bool anyLive(const std::vector<std::unique_ptr<Entry>>& list, const std::vector<std::unique_ptr<Entry>>& pending,
             const Match& match) {
    auto hit = [&](const std::unique_ptr<Entry>& e) { return !e->removed && match(*e); };
    return std::any_of(list.begin(), list.end(), hit) || std::any_of(pending.begin(), pending.end(), hit);
}

template <class Entry>
std::size_t liveCount(const std::vector<std::unique_ptr<Entry>>& list,
                      const std::vector<std::unique_ptr<Entry>>& pending) {
    auto live = [](const std::unique_ptr<Entry>& e) { return !e->removed; };
    return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), live) +
                                    std::count_if(pending.begin(), pending.end(), live));
}

}  // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// The paused argument matters just for an owner's first entry; later ones join the existing state,
// whatever it says. Entries keep the returned pointer, so owners must be a container whose
// elements do not move on insertion.
Scheduler::OwnerState* Scheduler::stateFor(void* owner, bool paused) {
    auto [it, inserted] = owners.try_emplace(owner);
    if (inserted) it->second.paused = paused;
    ++it->second.entries;
    return &it->second;
}

void Scheduler::dropOwnerRef(void* owner) {
    auto it = owners.find(owner);
    if (it == owners.end()) return;
    // Erasing the state also forgets the pause: an owner that schedules again later starts with
    // the value passed then.
    if (--it->second.entries == 0) owners.erase(it);
}

template <class Entry, class Match>
void Scheduler::removeWhere(std::vector<std::unique_ptr<Entry>>& list, std::vector<std::unique_ptr<Entry>>& pending,
                            const Match& match) {
    for (auto* entries : {&list, &pending}) {
        for (auto& e : *entries) {
            // Skipping flagged entries ensures that each one gives up its owner reference once.
            if (!e->removed && match(*e)) {
                e->removed = true;
                dirty = true;
                dropOwnerRef(e->owner);
            }
        }
    }
}

void Scheduler::insertByPriority(std::unique_ptr<UpdateEntry> u) {
    // upper_bound places a new entry behind those of equal priority, so they run in the order
    // added: inserting 0 into 0, 0, 5 puts it third.
    auto pos = std::upper_bound(updates.begin(), updates.end(), u->priority,
                                [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
    updates.insert(pos, std::move(u));
}

void Scheduler::schedule(Callback fn, void* owner, const std::string& key, float interval, unsigned int repeat,
                         float delay, bool paused) {
    if (!fn) {
        log("Scheduler: schedule of \"%s\" without a function ignored", key.c_str());
        return;
    }
    // Scheduling the same key and owner replaces the old timer. If that was the owner's last live
    // entry, its state is recreated with the paused argument.
    unschedule(key, owner);
    auto t = std::make_unique<TimerEntry>();
    t->fn = std::move(fn);
    t->owner = owner;
    t->key = key;
    t->interval = std::max(0.0f, interval);
    t->delay = std::max(0.0f, delay);
    t->useDelay = delay > 0.0f;
    // A repeat of 0 still means one call.
    t->remaining = repeat == 0 ? 1 : repeat;
    t->state = stateFor(owner, paused);
    // A timer created while frameOpen is set sits out one timer pass, so it is not charged with a
    // dt that began before it existed.
    t->skipThisFrame = frameOpen;
    if (updating)
        pendingTimers.push_back(std::move(t));
    else
        timers.push_back(std::move(t));
}

void Scheduler::scheduleOnce(Callback fn, void* owner, const std::string& key, float delay, bool paused) {
    // The delay is passed as the interval of a single call, so the timer fires once that much time
    // has passed.
    schedule(std::move(fn), owner, key, delay, 1, 0.0f, paused);
}

void Scheduler::unschedule(const std::string& key, void* owner) {
    removeWhere(timers, pendingTimers, [&](const TimerEntry& t) { return t.owner == owner && t.key == key; });
    // During a pass the entry may be the one whose callback is running; erasing it here would
    // destroy that function in mid-call.
    if (!updating) compact();
}

bool Scheduler::isScheduled(const std::string& key, void* owner) const {
    return anyLive(timers, pendingTimers, [&](const TimerEntry& t) { return t.owner == owner && t.key == key; });
}

void Scheduler::scheduleUpdate(Callback fn, void* owner, int priority, bool paused) {
    if (!fn) return;
    // Unlike schedule, a second request does not replace the first; it is logged and ignored.
    if (hasUpdate(owner)) {
        log("Scheduler: update already scheduled for %p", owner);
        return;
    }
    auto u = std::make_unique<UpdateEntry>();
    u->fn = std::move(fn);
    u->owner = owner;
    u->priority = priority;
    u->state = stateFor(owner, paused);
    if (updating) {
        pendingUpdates.push_back(std::move(u));
        return;
    }
    insertByPriority(std::move(u));
}

void Scheduler::unscheduleUpdate(void* owner) {
    removeWhere(updates, pendingUpdates, [owner](const UpdateEntry& u) { return u.owner == owner; });
    if (!updating) compact();
}

bool Scheduler::hasUpdate(void* owner) const {
    return anyLive(updates, pendingUpdates, [owner](const UpdateEntry& u) { return u.owner == owner; });
}

void Scheduler::unscheduleAllForTarget(void* owner) {
    // An owner without a state has no live entries, which spares the four list scans.
    if (owners.find(owner) == owners.end()) return;
    removeWhere(updates, pendingUpdates, [owner](const UpdateEntry& u) { return u.owner == owner; });
    removeWhere(timers, pendingTimers, [owner](const TimerEntry& t) { return t.owner == owner; });
    if (!updating) compact();
}

void Scheduler::unscheduleAll() {
    // The flags have to cover all four lists, because clearing owners leaves the state pointers of
    // these entries dangling.
    for (auto& u : updates) u->removed = true;
    for (auto& u : pendingUpdates) u->removed = true;
    for (auto& t : timers) t->removed = true;
    for (auto& t : pendingTimers) t->removed = true;
    owners.clear();
    dirty = true;
    if (!updating) compact();
}

void Scheduler::pauseTarget(void* owner) {
    auto it = owners.find(owner);
    // An owner with nothing scheduled is not remembered, so pausing it has no effect on later
    // entries.
    if (it != owners.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(void* owner) {
    auto it = owners.find(owner);
    if (it != owners.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(void* owner) const {
    auto it = owners.find(owner);
    return it != owners.end() && it->second.paused;
}

void Scheduler::update(float dt) {
    runUpdates(dt);
    runTimers(dt);
}

void Scheduler::runUpdates(float dt) {
    dt *= timeScale;
    updating = true;
    // Index loop: entries are stable objects, the vector itself is not touched until compact().
    for (std::size_t i = 0; i < updates.size(); ++i) {
        UpdateEntry* u = updates[i].get();
        // The order of the tests matters: the state of a removed entry may already be erased.
        if (u->removed || u->state->paused) continue;
        u->fn(dt);
    }
    updating = false;
    // Updates added by a callback join here and first run in the next update pass. Timers added
    // join before runTimers, where skipThisFrame can still hold them back.
    mergePending();
    if (dirty) compact();
}

void Scheduler::runTimers(float dt) {
    dt *= timeScale;
    updating = true;
    for (std::size_t i = 0; i < timers.size(); ++i) {
        TimerEntry* t = timers[i].get();
        if (t->removed || t->state->paused) continue;
        if (t->skipThisFrame) {
            t->skipThisFrame = false;
            continue;
        }
        // elapsed measures progress towards the next call and keeps the remainder; sinceLast is
        // the time reported to the callback and restarts at zero with each call.
        t->elapsed += dt;
        t->sinceLast += dt;
        unsigned int calls = 0;
        // One long frame can fire several times: interval 0.1 with dt 0.35 makes three calls, if
        // the cap allows, and leaves about 0.05 in elapsed. The removed test ends the loop when a
        // callback unschedules its own timer.
        while (!t->removed && calls < kMaxCatchUpCalls) {
            // The delay replaces the first interval and is not added to it: delay 2 and interval
            // 0.5 are due at 2.0, 2.5, 3.0.
            double due = t->useDelay ? t->delay : t->interval;
            if (t->interval <= 0.0f && !t->useDelay) {
                // Every frame: one call per frame, no catching up.
                if (calls > 0) break;
                due = 0.0;
            }
            // The tolerance lets a sum that rounding left just short of due still fire; the clamp
            // below then removes the tiny negative remainder.
            if (t->elapsed + 1e-6 < due) break;
            t->elapsed -= due;
            if (t->elapsed < 0.0) t->elapsed = 0.0;
            t->useDelay = false;
            // The first call in a frame reports all the time since the previous call, catch-up
            // calls just the nominal wait.
            const float passed = static_cast<float>(calls == 0 ? t->sinceLast : due);
            t->sinceLast = 0.0;
            ++calls;
            // The counter is decremented for limited timers alone: with 3 remaining, the third
            // call brings it to 0 and is the last.
            const bool last = t->remaining != kRepeatForever && --t->remaining == 0;
            if (last) {
                // Removed before the call so the callback may schedule the same key again.
                t->removed = true;
                dirty = true;
                dropOwnerRef(t->owner);
            }
            t->fn(passed);
        }
        // After a long stall, drop the backlog beyond the catch-up cap instead of firing it later.
        if (!t->removed && calls == kMaxCatchUpCalls && t->interval > 0.0f && t->elapsed >= t->interval)
            t->elapsed = std::fmod(t->elapsed, static_cast<double>(t->interval));
        if (t->interval <= 0.0f && !t->useDelay) t->elapsed = 0.0;
    }
    updating = false;
    frameOpen = false;
    // These timers were created during this pass and have already missed it; leaving the flag set
    // would cost them the next frame as well.
    for (auto& t : pendingTimers) t->skipThisFrame = false;
    mergePending();
    if (dirty) compact();
}

void Scheduler::mergePending() {
    if (!pendingTimers.empty()) {
        for (auto& t : pendingTimers) timers.push_back(std::move(t));
        pendingTimers.clear();
    }
    if (!pendingUpdates.empty()) {
        // Updates are inserted one by one to keep the list sorted, whereas timers are simply
        // appended and run in that order.
        for (auto& u : pendingUpdates) insertByPriority(std::move(u));
        pendingUpdates.clear();
    }
}

// Destroys the flagged entries along with their callbacks, so it must not run while a pass is
// iterating; callers check updating or have just cleared it.
void Scheduler::compact() {
    auto deadU = [](const std::unique_ptr<UpdateEntry>& u) { return u->removed; };
    auto deadT = [](const std::unique_ptr<TimerEntry>& t) { return t->removed; };
    updates.erase(std::remove_if(updates.begin(), updates.end(), deadU), updates.end());
    pendingUpdates.erase(std::remove_if(pendingUpdates.begin(), pendingUpdates.end(), deadU), pendingUpdates.end());
    timers.erase(std::remove_if(timers.begin(), timers.end(), deadT), timers.end());
    pendingTimers.erase(std::remove_if(pendingTimers.begin(), pendingTimers.end(), deadT), pendingTimers.end());
    dirty = false;
}

// Includes timers still pending and leaves out flagged ones that await compact, so the count is
// right inside callbacks too.
std::size_t Scheduler::getTimerCount() const { return liveCount(timers, pendingTimers); }

std::size_t Scheduler::getUpdateCount() const { return liveCount(updates, pendingUpdates); }

}  // namespace engine
