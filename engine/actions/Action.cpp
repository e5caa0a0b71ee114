/*
 * Keeps the time of interval actions and the done state of instant ones. Starting an interval
 * action resets its time, step() adds dt and turns the sum into a progress for update(), and
 * isDone() and getSurplus() read the same sum afterwards. An instant action ignores dt and passes
 * full progress to update() on each step.
 */
#include "engine/actions/Action.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/platform/Log.h"

namespace engine {

Action::~Action() = default;

void Action::startWithTarget(Node* t) {
    target = t;
    originalTarget = t;
}

void Action::stop() { target = nullptr; }

bool Action::isDone() const { return true; }

void Action::update(float) {}

FiniteTimeAction* FiniteTimeAction::reverse() const {
    log("Action: this action has no reverse");
    return nullptr;
}

bool ActionInterval::initWithDuration(float d) {
    duration = std::max(0.0f, d);
    elapsed = 0.0;
    firstTick = true;
    return true;
}

void ActionInterval::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    elapsed = 0.0;
    firstTick = true;
}

void ActionInterval::step(float dt) {
    if (firstTick) {
        firstTick = false;
        elapsed = 0.0;
    }
    // A negative dt counts as 0, so time never runs backwards. With a duration of 0.5 and two
    // steps of 0.3, elapsed is 0.6, update() gets 1 and getSurplus() returns 0.1.
    elapsed += std::max(0.0f, dt);
    float t = 1.0f;
    if (duration > 0.0f && elapsed + kTimeEpsilon < duration) t = static_cast<float>(elapsed / duration);
    update(std::max(0.0f, t));
}

// firstTick keeps even a zero-length action unfinished until it has been stepped once.
bool ActionInterval::isDone() const { return !firstTick && elapsed + kTimeEpsilon >= duration; }

double ActionInterval::getSurplus() const { return std::max(0.0, elapsed - static_cast<double>(duration)); }

ActionInterval* ActionInterval::reverse() const {
    log("Action: this action has no reverse");
    return nullptr;
}

void ActionInstant::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    done = false;
}

void ActionInstant::step(float) {
    done = true;
    update(1.0f);
}

bool ActionInstant::isDone() const { return done; }

ActionInstant* ActionInstant::reverse() const {
    log("Action: this action has no reverse");
    return nullptr;
}

}  // namespace engine
