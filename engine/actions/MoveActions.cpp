/*
 * Moves a node along a straight line, a series of hops or a cubic curve. Starting an action
 * records the node's position; each update then computes an offset from the progress t and adds it
 * to that start. The By types store relative offsets, while the To types store an absolute goal
 * and convert it to offsets when started, so startWithTarget must run before update.
 */
#include "engine/actions/ActionAutorelease.h"
#include "engine/actions/BezierBy.h"
#include "engine/actions/BezierTo.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/nodes/Node.h"

#include <cmath>

namespace engine {

// Position actions compose: each applies its own progress on top of moves others made since its last step.

MoveBy* MoveBy::create(float d, const Point& delta) {
    auto* a = new MoveBy();
    a->initWithDuration(d, delta);
    return autoreleaseAction(a);
}

bool MoveBy::initWithDuration(float d, const Point& dlt) {
    ActionInterval::initWithDuration(d);
    delta = dlt;
    return true;
}

ActionInterval* MoveBy::clone() const { return MoveBy::create(duration, delta); }
ActionInterval* MoveBy::reverse() const { return MoveBy::create(duration, -delta); }

void MoveBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // Both begin equal to the current position, so the first update sees no outside movement. The
    // target must not be null here.
    startPosition = previousPosition = t->getPosition();
}

void MoveBy::update(float t) {
    if (!target) return;
    // Any movement since the last step shifts the start. With start 10 and delta 100, t = 0.5 sets
    // 60; if something else moves the node to 65, the start becomes 15 and t = 0.6 sets 75. The
    // position must be read before setPosition overwrites it.
    startPosition += target->getPosition() - previousPosition;
    Point p = startPosition + delta * t;
    target->setPosition(p);
    previousPosition = p;
}

MoveTo* MoveTo::create(float d, const Point& position) {
    auto* a = new MoveTo();
    a->initWithDuration(d, position);
    return autoreleaseAction(a);
}

bool MoveTo::initWithDuration(float d, const Point& position) {
    ActionInterval::initWithDuration(d);
    endPosition = position;
    return true;
}

// Copies the goal rather than delta, which depends on where this action was started.
ActionInterval* MoveTo::clone() const { return MoveTo::create(duration, endPosition); }

void MoveTo::startWithTarget(Node* t) {
    MoveBy::startWithTarget(t);
    // Recomputed on every start, so the same action can run again from another position.
    delta = endPosition - t->getPosition();
}

JumpBy* JumpBy::create(float d, const Point& delta, float height, int jumps) {
    auto* a = new JumpBy();
    a->initWithDuration(d, delta, height, jumps);
    return autoreleaseAction(a);
}

bool JumpBy::initWithDuration(float d, const Point& dlt, float h, int j) {
    ActionInterval::initWithDuration(d);
    delta = dlt;
    height = h;
    // At least one hop: with 0 the fraction below would stay 0 and the height would have no
    // effect.
    jumps = j < 1 ? 1 : j;
    return true;
}

ActionInterval* JumpBy::clone() const { return JumpBy::create(duration, delta, height, jumps); }
// Only the displacement is negated; the height keeps its sign, so the hops still arc the same way.
ActionInterval* JumpBy::reverse() const { return JumpBy::create(duration, -delta, height, jumps); }

void JumpBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    startPosition = previousPosition = t->getPosition();
}

void JumpBy::update(float t) {
    if (!target) return;
    // Progress within the current hop: with 2 jumps, t = 0.25 gives 0.5, the top of the first hop.
    float frac = std::fmod(t * static_cast<float>(jumps), 1.0f);
    // Past the end no new hop may begin, as could happen when an ease passes a t above 1.
    if (t >= 1.0f) frac = 0.0f;
    // frac * (1 - frac) peaks at 0.25, so the factor 4 makes the peak equal to height.
    const float y = height * 4.0f * frac * (1.0f - frac) + delta.y * t;
    const float x = delta.x * t;
    startPosition += target->getPosition() - previousPosition;
    Point p = startPosition + Point(x, y);
    target->setPosition(p);
    previousPosition = p;
}

JumpTo* JumpTo::create(float d, const Point& position, float height, int jumps) {
    auto* a = new JumpTo();
    // The empty delta is a placeholder until startWithTarget knows the distance.
    a->initWithDuration(d, Point(), height, jumps);
    a->endPosition = position;
    return autoreleaseAction(a);
}

ActionInterval* JumpTo::clone() const { return JumpTo::create(duration, endPosition, height, jumps); }

void JumpTo::startWithTarget(Node* t) {
    JumpBy::startWithTarget(t);
    delta = endPosition - t->getPosition();
}

namespace {
// Cubic Bezier for one axis: returns a at t = 0 and d at t = 1, with b and c pulling the path
// between. For 0, 0, 100, 100 and t = 0.5 it gives 37.5 + 12.5 = 50.
float bezierAt(float a, float b, float c, float d, float t) {
    const float u = 1.0f - t;
    return u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}
}  // namespace

BezierBy* BezierBy::create(float d, const Config& c) {
    auto* a = new BezierBy();
    a->initWithDuration(d, c);
    return autoreleaseAction(a);
}

bool BezierBy::initWithDuration(float d, const Config& c) {
    ActionInterval::initWithDuration(d);
    config = c;
    return true;
}

ActionInterval* BezierBy::clone() const { return BezierBy::create(duration, config); }

ActionInterval* BezierBy::reverse() const {
    Config r;
    // The points are offsets from the start, and the way back starts at the old end, so the end is
    // subtracted and the control points swap. On one axis, controls 10 and 80 with end 100 become
    // -20 and -90 with end -100.
    r.endPosition = -config.endPosition;
    r.controlPoint1 = config.controlPoint2 - config.endPosition;
    r.controlPoint2 = config.controlPoint1 - config.endPosition;
    return BezierBy::create(duration, r);
}

void BezierBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    startPosition = previousPosition = t->getPosition();
}

void BezierBy::update(float t) {
    if (!target) return;
    // The first point is 0 because the curve is relative to startPosition.
    const float x = bezierAt(0, config.controlPoint1.x, config.controlPoint2.x, config.endPosition.x, t);
    const float y = bezierAt(0, config.controlPoint1.y, config.controlPoint2.y, config.endPosition.y, t);
    startPosition += target->getPosition() - previousPosition;
    Point p = startPosition + Point(x, y);
    target->setPosition(p);
    previousPosition = p;
}

BezierTo* BezierTo::create(float d, const Config& c) {
    auto* a = new BezierTo();
    a->initWithDuration(d, c);
    // Kept separately because startWithTarget overwrites config with relative offsets; clones and
    // later starts need the original points.
    a->absolute = c;
    return autoreleaseAction(a);
}

ActionInterval* BezierTo::clone() const { return BezierTo::create(duration, absolute); }
// Bypasses BezierBy::reverse, which expects relative offsets, whereas config holds absolute points
// until the action starts.
ActionInterval* BezierTo::reverse() const { return ActionInterval::reverse(); }

void BezierTo::startWithTarget(Node* t) {
    BezierBy::startWithTarget(t);
    const Point s = t->getPosition();
    // Derived from absolute and not from config, so repeated starts do not subtract the position
    // twice.
    config.controlPoint1 = absolute.controlPoint1 - s;
    config.controlPoint2 = absolute.controlPoint2 - s;
    config.endPosition = absolute.endPosition - s;
}

}  // namespace engine
