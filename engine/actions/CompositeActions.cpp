/*
 * Builds larger actions out of smaller ones. Sequence, Spawn and Repeat turn their own progress
 * back into seconds and drive their children through startWithTarget(), update() and stop(),
 * without calling a child's step(). RepeatForever and Speed forward step() to one inner action
 * instead. All of them retain what they wrap. A child may run a callback that stops the composite
 * in the middle of a call, which is why target and the started flags are tested again after a
 * child has run.
 */
#include <algorithm>

#include "engine/actions/ActionAutorelease.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/Speed.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
std::vector<FiniteTimeAction*> nonNull(const std::vector<FiniteTimeAction*>& in) {
    std::vector<FiniteTimeAction*> out;
    out.reserve(in.size());
    for (FiniteTimeAction* a : in)
        if (a) out.push_back(a);
    return out;
}

// Sequence and Spawn: null actions are skipped, and with none left there is nothing to create.
template <class Composite>
Composite* createComposite(const std::vector<FiniteTimeAction*>& list, const char* name) {
    std::vector<FiniteTimeAction*> actions = nonNull(list);
    if (actions.empty()) {
        log("%s: no actions", name);
        return nullptr;
    }
    auto* c = new Composite();
    c->initWithActions(actions);
    return autoreleaseAction(c);
}
}  // namespace

// --- Sequence ---
Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& list) {
    return createComposite<Sequence>(list, "Sequence");
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : actions) a->release();
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& list) {
    double total = 0.0;
    for (FiniteTimeAction* a : list) {
        a->retain();
        actions.push_back(a);
        total += a->getDuration();
        // Each entry is the time at which that child ends, counted from the start of the sequence.
        // Durations of 0.5, 0 and 1.5 give 0.5, 0.5 and 2.0.
        ends.push_back(total);
    }
    ActionInterval::initWithDuration(static_cast<float>(total));
    return true;
}

ActionInterval* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions.size());
    for (FiniteTimeAction* a : actions) copies.push_back(a->clone());
    for (FiniteTimeAction* a : copies) a->autorelease();
    return Sequence::createWithVector(copies);
}

ActionInterval* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> rev;
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        // One child without a reverse makes the whole sequence irreversible, rather than silently
        // leaving that child out.
        if (!r) return nullptr;
        rev.push_back(r);
    }
    return Sequence::createWithVector(rev);
}

void Sequence::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    current = 0;
    currentStarted = false;
}

void Sequence::stop() {
    // Only the current child can be running: earlier ones were stopped when they ended and later
    // ones have not started. Clearing currentStarted also tells an update() still on the stack
    // that the sequence was stopped.
    if (currentStarted && current < actions.size()) actions[current]->stop();
    currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    // Uses the double sum rather than the float duration, so that time is on the same scale as the
    // ends it is compared with.
    const double total = ends.empty() ? 0.0 : ends.back();
    const double time = t >= 1.0f ? total : static_cast<double>(t) * total;
    // One call may finish several children. With ends of 0.5, 0.5 and 2.0, a t of 0.25 gives a
    // time of 0.5: the first child gets its final update, the zero-length second one starts and
    // ends, and the third starts with progress 0. At t = 0.5 the time is 1.0 and the third child
    // gets (1.0 - 0.5) / 1.5, about 0.33.
    while (current < actions.size() && target) {
        FiniteTimeAction* a = actions[current];
        if (!currentStarted) {
            a->startWithTarget(target);
            currentStarted = true;
        }
        const double start = current == 0 ? 0.0 : ends[current - 1];
        const double end = ends[current];
        if (t >= 1.0f || time + kTimeEpsilon >= end) {
            a->update(1.0f);
            // The step may have stopped this sequence (a callback stopping its node's actions).
            if (!target || !currentStarted) return;
            a->stop();
            currentStarted = false;
            ++current;
            continue;
        }
        const double d = end - start;
        a->update(d > 0.0 ? static_cast<float>((time - start) / d) : 1.0f);
        return;
    }
}

// --- Spawn ---
Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& list) {
    return createComposite<Spawn>(list, "Spawn");
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : actions) a->release();
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& list) {
    float longest = 0.0f;
    for (FiniteTimeAction* a : list) {
        a->retain();
        actions.push_back(a);
        // The children run side by side, so the longest one sets the duration, unlike the sum in a
        // Sequence.
        longest = std::max(longest, a->getDuration());
    }
    finished.assign(actions.size(), false);
    ActionInterval::initWithDuration(longest);
    return true;
}

ActionInterval* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : actions) copies.push_back(a->clone());
    for (FiniteTimeAction* a : copies) a->autorelease();
    return Spawn::createWithVector(copies);
}

ActionInterval* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> rev;
    for (FiniteTimeAction* a : actions) {
        FiniteTimeAction* r = a->reverse();
        if (!r) return nullptr;
        rev.push_back(r);
    }
    return Spawn::createWithVector(rev);
}

void Spawn::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // Cleared on each start, so that a spawn inside a repeat runs all its children again.
    finished.assign(actions.size(), false);
    for (FiniteTimeAction* a : actions) a->startWithTarget(t);
}

// Children that reached their own end were already stopped in update(), and the flags keep them
// from being stopped twice.
void Spawn::stop() {
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (!finished[i]) actions[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double time = static_cast<double>(t) * duration;
    for (std::size_t i = 0; i < actions.size() && target; ++i) {
        if (finished[i]) continue;
        const double d = actions[i]->getDuration();
        // A child ends at its own duration. With children of 1 and 2 seconds, a t of 0.75 is 1.5
        // seconds: the first gets 1 and is stopped, the second gets 0.75. For t from 0 up, a
        // zero-length child counts as done, so the division below is not reached with d = 0.
        const bool done = t >= 1.0f || time + kTimeEpsilon >= d;
        actions[i]->update(done ? 1.0f : static_cast<float>(time / d));
        // If the child's update stopped this spawn, target is null and stop() has already dealt
        // with the child, whose flag was still false.
        if (done && target) {
            finished[i] = true;
            actions[i]->stop();
        }
    }
}

// --- Repeat ---
Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) return nullptr;
    auto* r = new Repeat();
    r->initWithAction(action, times);
    return autoreleaseAction(r);
}

Repeat::~Repeat() {
    if (inner) inner->release();
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int n) {
    action->retain();
    inner = action;
    times = n;
    // With n = 0 the duration is 0 and update() never starts the inner action.
    ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(n));
    return true;
}

ActionInterval* Repeat::clone() const {
    auto* c = inner->clone();
    c->autorelease();
    return Repeat::create(c, times);
}

ActionInterval* Repeat::reverse() const {
    FiniteTimeAction* r = inner->reverse();
    return r ? Repeat::create(r, times) : nullptr;
}

void Repeat::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // total counts the finished runs. The inner action is not started here but by update(), when
    // its first run is due.
    total = 0;
    innerStarted = false;
}

void Repeat::stop() {
    if (innerStarted) inner->stop();
    innerStarted = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const double innerD = inner->getDuration();
    const double time = static_cast<double>(t) * duration;
    // Finishes each run that time has passed, then updates the one in progress. With an inner
    // duration of 0.5 and 4 times, a t of 0.6 is 1.2 seconds: if no run was finished before, two
    // complete now and the third gets (1.2 - 1.0) / 0.5 = 0.4. A zero-length inner action does all
    // its runs in one call.
    while (total < times && target) {
        if (!innerStarted) {
            inner->startWithTarget(target);
            innerStarted = true;
        }
        const double start = innerD * total;
        if (t >= 1.0f || time + kTimeEpsilon >= start + innerD) {
            inner->update(1.0f);
            // innerStarted is tested as well as target, because a callback that stops and restarts
            // this repeat leaves target set but the inner action not started.
            if (!target || !innerStarted) return;
            inner->stop();
            innerStarted = false;
            ++total;
            continue;
        }
        inner->update(innerD > 0.0 ? static_cast<float>((time - start) / innerD) : 1.0f);
        return;
    }
}

bool Repeat::isDone() const { return ActionInterval::isDone(); }

// --- RepeatForever ---
RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* r = new RepeatForever();
    r->initWithAction(action);
    return autoreleaseAction(r);
}

RepeatForever::~RepeatForever() {
    if (inner) inner->release();
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    action->retain();
    inner = action;
    // An endless action has no length to give; step() and isDone() here do not use the duration.
    ActionInterval::initWithDuration(0.0f);
    return true;
}

ActionInterval* RepeatForever::clone() const {
    auto* c = inner->clone();
    c->autorelease();
    return RepeatForever::create(c);
}

ActionInterval* RepeatForever::reverse() const {
    ActionInterval* r = inner->reverse();
    return r ? RepeatForever::create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    inner->startWithTarget(t);
}

void RepeatForever::stop() {
    inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    if (!target) return;
    inner->step(dt);
    // Carries the time left over into the next run, so loops do not drift. With an inner duration
    // of 0.5, a dt of 1.2 leaves 0.7, then 0.2, and the third run starts 0.2 seconds in. The run
    // limit bounds the work when dt is large and the inner action very short.
    for (int runs = 0; runs < kMaxRunsPerStep && target && inner->isDone(); ++runs) {
        // Must be read before the restart, which sets the inner action's elapsed time back to 0.
        const double surplus = inner->getSurplus();
        inner->stop();
        if (!target) return;
        inner->startWithTarget(target);
        // A zero-length inner action runs once per frame.
        if (inner->getDuration() <= 0.0f) break;
        inner->step(static_cast<float>(surplus));
    }
}

bool RepeatForever::isDone() const { return false; }

// --- Speed ---
Speed* Speed::create(ActionInterval* action, float speed) {
    if (!action) return nullptr;
    auto* s = new Speed();
    action->retain();
    s->inner = action;
    s->speed = speed;
    return autoreleaseAction(s);
}

Speed::~Speed() {
    if (inner) inner->release();
}

Speed* Speed::clone() const {
    auto* c = inner->clone();
    c->autorelease();
    return Speed::create(c, speed);
}

Speed* Speed::reverse() const {
    ActionInterval* r = inner->reverse();
    return r ? Speed::create(r, speed) : nullptr;
}

void Speed::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    inner->startWithTarget(t);
}

void Speed::stop() {
    inner->stop();
    Action::stop();
}

void Speed::step(float dt) {
    // Scales time rather than progress: at speed 2 a dt of 0.1 reaches the inner action as 0.2, so
    // a 2 second action ends after 1 second.
    if (target) inner->step(dt * speed);
}

// Speed keeps no time of its own, so the inner action alone decides when it ends.
bool Speed::isDone() const { return inner->isDone(); }

}  // namespace engine
