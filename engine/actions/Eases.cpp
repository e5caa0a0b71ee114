/*
 * Reshapes the timing of an inner action: an ease takes over the inner action's duration, bends
 * its own progress t into a curve and passes the result to inner->update. The shared base retains
 * the inner action at init, starts and stops it along with the ease, and releases it in the
 * destructor. With positive rates the curves run from 0 to 1, so the inner action still begins and
 * ends at its usual points. In between, the back and elastic curves leave that range, and the
 * inner action receives those values unclamped. Reversing an ease reverses the inner action too
 * and wraps it in the matching curve.
 */
#include <cmath>

#include "engine/actions/ActionAutorelease.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/EaseRateAction.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/EaseSineIn.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/EaseExponentialIn.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseBounceIn.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/EaseElastic.h"
#include "engine/actions/EaseElasticIn.h"
#include "engine/actions/EaseElasticOut.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// Four parabolas of the same steepness, each touching or meeting 1 at its ends. Since 7.5625 is
// 2.75 squared, the first reaches 1 at t = 1/2.75. The later ones are centred on 1.5, 2.25 and
// 2.625 (over 2.75) and dip to 0.75, 0.9375 and 0.984375. For t = 0.5 the second applies: the
// offset is about -0.045, giving 0.015625 + 0.75 = 0.765625.
float bounceTime(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    // The last arc ends at t = 1 with an offset of 0.125/2.75, which adds 0.015625 and brings the
    // result to 1.
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The reverse of the inner action, or null (then the ease has no reverse either).
ActionInterval* reversedInner(const ActionInterval* inner) { return inner ? inner->reverse() : nullptr; }
}  // namespace

ActionEase::~ActionEase() {
    // Balances the retain in initWithAction; inner may still be null if init was never run or was
    // refused.
    if (inner) inner->release();
}

// Must succeed before the ease is started, updated or stopped, because those methods use inner
// unchecked. The duration is read once here, so a later change to the inner action's duration does
// not reach the ease.
bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    action->retain();
    inner = action;
    ActionInterval::initWithDuration(action->getDuration());
    return true;
}

void ActionEase::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // The inner action needs the target as well, since it is the one that changes it; the ease
    // only supplies progress.
    inner->startWithTarget(t);
}

void ActionEase::stop() {
    // Undoes startWithTarget in the opposite order: inner action first, then the ease itself.
    inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { inner->update(t); }

bool EaseRateAction::initWithAction(ActionInterval* action, float r) {
    rate = r;
    return ActionEase::initWithAction(action);
}

bool EaseElastic::initWithAction(ActionInterval* action, float p) {
    period = p;
    return ActionEase::initWithAction(action);
}

// Null is refused before allocation. That is the one case in which initWithAction fails, so its
// result needs no check here or in the other create methods.
EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    if (!action) return nullptr;
    auto* e = new EaseIn();
    e->initWithAction(action, rate);
    return autoreleaseAction(e);
}
ActionInterval* EaseIn::clone() const {
    auto* c = inner->clone();
    c->autorelease();
    return EaseIn::create(c, rate);
}
ActionInterval* EaseIn::reverse() const {
    ActionInterval* r = reversedInner(inner);
    // The reciprocal rate turns the acceleration into a deceleration: rate 2 becomes 0.5, so the
    // reversed action runs on the square root of t. The rate must not be 0.
    return r ? EaseIn::create(r, 1.0f / rate) : nullptr;
}
void EaseIn::update(float t) {
    // With rate 2, t = 0.5 gives 0.25, so half the time covers a quarter of the action.
    inner->update(std::pow(t, rate));
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    if (!action) return nullptr;
    auto* e = new EaseOut();
    e->initWithAction(action, rate);
    return autoreleaseAction(e);
}
ActionInterval* EaseOut::clone() const {
    auto* c = inner->clone();
    c->autorelease();
    return EaseOut::create(c, rate);
}
ActionInterval* EaseOut::reverse() const {
    ActionInterval* r = reversedInner(inner);
    // The type stays EaseOut and the rate is inverted; rate 2 becomes 0.5, and update then
    // computes t squared.
    return r ? EaseOut::create(r, 1.0f / rate) : nullptr;
}
void EaseOut::update(float t) {
    // With rate 2, t = 0.25 already gives 0.5. The rate is a divisor here, so it must not be 0.
    inner->update(std::pow(t, 1.0f / rate));
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    if (!action) return nullptr;
    auto* e = new EaseInOut();
    e->initWithAction(action, rate);
    return autoreleaseAction(e);
}
ActionInterval* EaseInOut::clone() const {
    auto* c = inner->clone();
    c->autorelease();
    return EaseInOut::create(c, rate);
}
ActionInterval* EaseInOut::reverse() const {
    ActionInterval* r = reversedInner(inner);
    // The curve is symmetric about its midpoint, so the same type and rate serve in both
    // directions.
    return r ? EaseInOut::create(r, rate) : nullptr;
}
void EaseInOut::update(float t) {
    // Doubling t lets each half use the power curve over its own 0 to 1 range. With rate 2, t =
    // 0.25 becomes 0.5 and yields 0.125, while t = 0.75 becomes 1.5 and yields 1 - 0.125 = 0.875.
    // The halves meet at 0.5.
    t *= 2.0f;
    if (t < 1.0f)
        inner->update(0.5f * std::pow(t, rate));
    else
        inner->update(1.0f - 0.5f * std::pow(2.0f - t, rate));
}

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* e = new EaseSineIn();
    e->initWithAction(action);
    return autoreleaseAction(e);
}
ActionInterval* EaseSineIn::clone() const {
    auto* c = inner->clone();
    c->autorelease();
    return EaseSineIn::create(c);
}
ActionInterval* EaseSineIn::reverse() const {
    ActionInterval* r = reversedInner(inner);
    // Played backwards, a slow start is a slow end, hence the Out type.
    return r ? EaseSineOut::create(r) : nullptr;
}
void EaseSineIn::update(float t) {
    // At t = 0.5 this is 1 - cos(45 degrees), about 0.293.
    inner->update(1.0f - std::cos(t * kPi / 2.0f));
}

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* e = new EaseSineOut();
    e->initWithAction(action);
    return autoreleaseAction(e);
}
ActionInterval* EaseSineOut::clone() const {
    auto* c = inner->clone();
    c->autorelease();
    return EaseSineOut::create(c);
}
ActionInterval* EaseSineOut::reverse() const {
    ActionInterval* r = reversedInner(inner);
    return r ? EaseSineIn::create(r) : nullptr;
}
void EaseSineOut::update(float t) {
    // At t = 0.5 this is sin(45 degrees), about 0.707, which is 1 minus the EaseSineIn value.
    inner->update(std::sin(t * kPi / 2.0f));
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* e = new EaseSineInOut();
    e->initWithAction(action);
    return autoreleaseAction(e);
}
ActionInterval* EaseSineInOut::clone() const {
    auto* c = inner->clone();
    c->autorelease();
    return EaseSineInOut::create(c);
}
ActionInterval* EaseSineInOut::reverse() const {
    ActionInterval* r = reversedInner(inner);
    // The half cosine wave is its own mirror image, so the type stays the same.
    return r ? EaseSineInOut::create(r) : nullptr;
}
void EaseSineInOut::update(float t) {
    // The cosine falls from 1 to -1; subtracting 1 and scaling by -0.5 turns that into a rise from
    // 0 to 1. At t = 0.25 the result is about 0.146.
    inner->update(-0.5f * (std::cos(kPi * t) - 1.0f));
}

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* e = new EaseExponentialIn();
    e->initWithAction(action);
    return autoreleaseAction(e);
}
ActionInterval* EaseExponentialIn::clone() const {
    auto* c = inner->clone();
    c->autorelease();
    return EaseExponentialIn::create(c);
}
ActionInterval* EaseExponentialIn::reverse() const {
    ActionInterval* r = reversedInner(inner);
    return r ? EaseExponentialOut::create(r) : nullptr;
}
void EaseExponentialIn::update(float t) {
    // The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to 0 to
    // avoid a small jump. At t = 0.5 the value is 2^-5 = 0.03125.
    inner->update(t <= 0.0f ? 0.0f : t >= 1.0f ? 1.0f : std::pow(2.0f, 10.0f * (t - 1.0f)));
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* e = new EaseExponentialOut();
    e->initWithAction(action);
    return autoreleaseAction(e);
}
ActionInterval* EaseExponentialOut::clone() const {
    auto* c = inner->clone();
    c->autorelease();
    return EaseExponentialOut::create(c);
}
ActionInterval* EaseExponentialOut::reverse() const {
    ActionInterval* r = reversedInner(inner);
    return r ? EaseExponentialIn::create(r) : nullptr;
}
void EaseExponentialOut::update(float t) {
    // Only the end needs pinning: at t = 0 the formula gives exactly 0, but at t = 1 it would stop
    // at about 0.999 and leave the inner action unfinished.
    inner->update(t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t));
}

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* e = new EaseBackIn();
    e->initWithAction(action);
    return autoreleaseAction(e);
}
ActionInterval* EaseBackIn::clone() const {
    auto* c = inner->clone();
    c->autorelease();
    return EaseBackIn::create(c);
}
ActionInterval* EaseBackIn::reverse() const {
    ActionInterval* r = reversedInner(inner);
    return r ? EaseBackOut::create(r) : nullptr;
}
void EaseBackIn::update(float t) {
    const float o = 1.70158f;
    // Negative until t is about 0.63, which pulls the inner action behind its start; t = 0.5 gives
    // about -0.088. At t = 1 the bracket is 1, so it lands on the end.
    inner->update(t * t * ((o + 1.0f) * t - o));
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* e = new EaseBackOut();
    e->initWithAction(action);
    return autoreleaseAction(e);
}
ActionInterval* EaseBackOut::clone() const {
    auto* c = inner->clone();
    c->autorelease();
    return EaseBackOut::create(c);
}
ActionInterval* EaseBackOut::reverse() const {
    ActionInterval* r = reversedInner(inner);
    return r ? EaseBackIn::create(r) : nullptr;
}
void EaseBackOut::update(float t) {
    const float o = 1.70158f;
    // Shifting t to -1..0 measures it from the end. For t = 0.5 the result is about 1.088, past
    // the end, and at t = 1 the product vanishes and leaves exactly 1.
    t -= 1.0f;
    inner->update(t * t * ((o + 1.0f) * t + o) + 1.0f);
}

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* e = new EaseBounceIn();
    e->initWithAction(action);
    return autoreleaseAction(e);
}
ActionInterval* EaseBounceIn::clone() const {
    auto* c = inner->clone();
    c->autorelease();
    return EaseBounceIn::create(c);
}
ActionInterval* EaseBounceIn::reverse() const {
    ActionInterval* r = reversedInner(inner);
    return r ? EaseBounceOut::create(r) : nullptr;
}
void EaseBounceIn::update(float t) {
    // Flipping both time and value moves the bounces to the start: t = 0.5 gives 1 - 0.765625 =
    // 0.234375.
    inner->update(1.0f - bounceTime(1.0f - t));
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* e = new EaseBounceOut();
    e->initWithAction(action);
    return autoreleaseAction(e);
}
ActionInterval* EaseBounceOut::clone() const {
    auto* c = inner->clone();
    c->autorelease();
    return EaseBounceOut::create(c);
}
ActionInterval* EaseBounceOut::reverse() const {
    ActionInterval* r = reversedInner(inner);
    return r ? EaseBounceIn::create(r) : nullptr;
}
void EaseBounceOut::update(float t) {
    inner->update(bounceTime(t));
}

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    if (!action) return nullptr;
    auto* e = new EaseElasticIn();
    e->initWithAction(action, period);
    return autoreleaseAction(e);
}
ActionInterval* EaseElasticIn::clone() const {
    auto* c = inner->clone();
    c->autorelease();
    return EaseElasticIn::create(c, period);
}
ActionInterval* EaseElasticIn::reverse() const {
    ActionInterval* r = reversedInner(inner);
    // The period is passed on so that the mirrored oscillation keeps the same wave length.
    return r ? EaseElasticOut::create(r, period) : nullptr;
}
void EaseElasticIn::update(float t) {
    // The ends are pinned because the oscillation does not pass through exactly 0 at t = 0; both
    // ends must hand the inner action its exact limits.
    if (t <= 0.0f || t >= 1.0f) {
        inner->update(t <= 0.0f ? 0.0f : 1.0f);
        return;
    }
    // A quarter-period shift puts the sine at -1 when t reaches 1, so the negated product arrives
    // at 1.
    const float s = period / 4.0f;
    t -= 1.0f;
    // The power factor makes the swings grow towards the end. With period 0.3, t = 0.5 gives
    // -(2^-5) * 0.5 = -0.015625. The period is a divisor, so it must not be 0.
    inner->update(-std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kPi * 2.0f / period));
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    if (!action) return nullptr;
    auto* e = new EaseElasticOut();
    e->initWithAction(action, period);
    return autoreleaseAction(e);
}
ActionInterval* EaseElasticOut::clone() const {
    auto* c = inner->clone();
    c->autorelease();
    return EaseElasticOut::create(c, period);
}
ActionInterval* EaseElasticOut::reverse() const {
    ActionInterval* r = reversedInner(inner);
    return r ? EaseElasticIn::create(r, period) : nullptr;
}
void EaseElasticOut::update(float t) {
    // Here the end needs the pin: a little oscillation is still left at t = 1, about 0.0005 with
    // period 0.3.
    if (t <= 0.0f || t >= 1.0f) {
        inner->update(t <= 0.0f ? 0.0f : 1.0f);
        return;
    }
    // The quarter-period shift starts the sine at -1, which cancels the added 1 at t = 0.
    const float s = period / 4.0f;
    // The swings shrink around 1 as t grows; with period 0.3, t = 0.5 gives 1.015625.
    inner->update(std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kPi * 2.0f / period) + 1.0f);
}

}  // namespace engine
