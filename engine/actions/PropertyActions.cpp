/*
 * Drives a node's scale, opacity, rotation, colour, visibility or progress over a set time. Each
 * create stores the settings in a new action and passes it through autoreleaseAction. In most of
 * the actions startWithTarget then samples the node's present value, and update(t) writes start
 * plus change times t. Values are worked out from that sample and not from the previous frame, so
 * rounding does not build up, but startWithTarget has to run before update. OrbitCamera takes its
 * start angle from create instead, and DelayTime writes nothing.
 */
#include <algorithm>
#include <cmath>

#include "engine/actions/ActionAutorelease.h"
#include "engine/actions/Blink.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/OrbitCamera.h"
#include "engine/actions/ProgressTo.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/TintBy.h"
#include "engine/actions/TintTo.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/ProgressTimer.h"

namespace engine {

namespace {
// Rounds to the nearest integer and clamps the result, not the end points. TintBy can ask for 200
// to 300: at t = 0.5 that gives 250, and at t = 1 the 300 is held at 255 instead of wrapping to
// 44.
uint8_t lerpByte(int from, int to, float t) {
    const float v = static_cast<float>(from) + static_cast<float>(to - from) * t;
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
}  // namespace

// --- scale ---
ScaleTo* ScaleTo::create(float d, float s) { return create(d, s, s); }

ScaleTo* ScaleTo::create(float d, float sx, float sy) {
    auto* a = new ScaleTo();
    a->initWithDuration(d, sx, sy);
    return autoreleaseAction(a);
}

// ScaleBy::create goes through here too, and for it the two stored values are factors, not final
// scales.
bool ScaleTo::initWithDuration(float d, float sx, float sy) {
    ActionInterval::initWithDuration(d);
    endScaleX = sx;
    endScaleY = sy;
    return true;
}

ActionInterval* ScaleTo::clone() const { return ScaleTo::create(duration, endScaleX, endScaleY); }
// An end scale alone does not say where to go back to, so the answer is left to the base class.
ActionInterval* ScaleTo::reverse() const { return ActionInterval::reverse(); }

// The start is read here and not in create, so running the same action again begins from whatever
// scale the node has by then.
void ScaleTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    startScaleX = t->getScaleX();
    startScaleY = t->getScaleY();
    deltaX = endScaleX - startScaleX;
    deltaY = endScaleY - startScaleY;
}

void ScaleTo::update(float t) {
    if (!target) return;
    target->setScaleX(startScaleX + deltaX * t);
    target->setScaleY(startScaleY + deltaY * t);
}

ScaleBy* ScaleBy::create(float d, float s) { return create(d, s, s); }

ScaleBy* ScaleBy::create(float d, float sx, float sy) {
    auto* a = new ScaleBy();
    a->initWithDuration(d, sx, sy);
    return autoreleaseAction(a);
}

ActionInterval* ScaleBy::clone() const { return ScaleBy::create(duration, endScaleX, endScaleY); }

// The reverse uses reciprocals: a factor of 4 becomes 0.25. Zero has no reciprocal and maps to 0,
// which keeps infinity out of the node's scale.
ActionInterval* ScaleBy::reverse() const {
    return ScaleBy::create(duration, endScaleX != 0 ? 1.0f / endScaleX : 0.0f,
                           endScaleY != 0 ? 1.0f / endScaleY : 0.0f);
}

void ScaleBy::startWithTarget(Node* t) {
    // This must come first because it fills startScaleX and startScaleY. The deltas it also sets
    // treat the factors as final scales and are replaced below: from scale 2 with factor 1.5 it
    // leaves -0.5, while the right change is 3 - 2 = 1.
    ScaleTo::startWithTarget(t);
    deltaX = startScaleX * endScaleX - startScaleX;
    deltaY = startScaleY * endScaleY - startScaleY;
}

// --- opacity ---
FadeTo* FadeTo::create(float d, uint8_t opacity) {
    auto* a = new FadeTo();
    a->initWithDuration(d, opacity);
    return autoreleaseAction(a);
}

bool FadeTo::initWithDuration(float d, uint8_t opacity) {
    ActionInterval::initWithDuration(d);
    toOpacity = opacity;
    return true;
}

ActionInterval* FadeTo::clone() const { return FadeTo::create(duration, toOpacity); }
ActionInterval* FadeTo::reverse() const { return ActionInterval::reverse(); }

// The fade starts from the opacity the node has now, so a node already at toOpacity shows no
// change for the whole duration.
void FadeTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    fromOpacity = t->getOpacity();
}

void FadeTo::update(float t) {
    if (target) target->setOpacity(lerpByte(fromOpacity, toOpacity, t));
}

FadeIn* FadeIn::create(float d) {
    auto* a = new FadeIn();
    // 255 is only the end value. No start opacity is set here, so a node is not made transparent
    // first.
    a->initWithDuration(d, 255);
    return autoreleaseAction(a);
}
ActionInterval* FadeIn::clone() const { return FadeIn::create(duration); }
ActionInterval* FadeIn::reverse() const { return FadeOut::create(duration); }

FadeOut* FadeOut::create(float d) {
    auto* a = new FadeOut();
    a->initWithDuration(d, 0);
    return autoreleaseAction(a);
}
ActionInterval* FadeOut::clone() const { return FadeOut::create(duration); }
ActionInterval* FadeOut::reverse() const { return FadeIn::create(duration); }

// --- rotation ---
RotateTo* RotateTo::create(float d, float degrees) {
    auto* a = new RotateTo();
    a->initWithDuration(d, degrees);
    return autoreleaseAction(a);
}

bool RotateTo::initWithDuration(float d, float degrees) {
    ActionInterval::initWithDuration(d);
    endAngle = degrees;
    return true;
}

ActionInterval* RotateTo::clone() const { return RotateTo::create(duration, endAngle); }
ActionInterval* RotateTo::reverse() const { return ActionInterval::reverse(); }

void RotateTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // Whole turns are dropped and the sign is kept, so 730 becomes 10. The first update writes
    // this reduced angle back, which looks the same on screen but changes the stored number.
    startAngle = std::fmod(t->getRotation(), 360.0f);
    diffAngle = std::fmod(endAngle, 360.0f) - startAngle;
    // A difference of more than half a turn is exchanged for the one a full turn away. From 350 to
    // 10 it is -340, which becomes 20, so the node turns forward and finishes with a rotation of
    // 370, not 10.
    if (diffAngle > 180.0f) diffAngle -= 360.0f;
    if (diffAngle < -180.0f) diffAngle += 360.0f;
}

void RotateTo::update(float t) {
    if (target) target->setRotation(startAngle + diffAngle * t);
}

RotateBy* RotateBy::create(float d, float degrees) {
    auto* a = new RotateBy();
    a->initWithDuration(d, degrees);
    return autoreleaseAction(a);
}

bool RotateBy::initWithDuration(float d, float degrees) {
    ActionInterval::initWithDuration(d);
    angle = degrees;
    return true;
}

ActionInterval* RotateBy::clone() const { return RotateBy::create(duration, angle); }
ActionInterval* RotateBy::reverse() const { return RotateBy::create(duration, -angle); }

// Nothing is reduced to one turn here, unlike in RotateTo: an angle of 720 spins the node twice.
void RotateBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    startAngle = t->getRotation();
}

void RotateBy::update(float t) {
    if (target) target->setRotation(startAngle + angle * t);
}

// --- colour ---
TintTo* TintTo::create(float d, uint8_t r, uint8_t g, uint8_t b) {
    auto* a = new TintTo();
    a->initWithDuration(d, Color3B(r, g, b));
    return autoreleaseAction(a);
}

bool TintTo::initWithDuration(float d, const Color3B& c) {
    ActionInterval::initWithDuration(d);
    to = c;
    return true;
}

ActionInterval* TintTo::clone() const { return TintTo::create(duration, to.r, to.g, to.b); }
ActionInterval* TintTo::reverse() const { return ActionInterval::reverse(); }

void TintTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from = t->getColor();
}

void TintTo::update(float t) {
    if (!target) return;
    target->setColor(Color3B(lerpByte(from.r, to.r, t), lerpByte(from.g, to.g, t), lerpByte(from.b, to.b, t)));
}

TintBy* TintBy::create(float d, int16_t dr, int16_t dg, int16_t db) {
    auto* a = new TintBy();
    a->initWithDuration(d, dr, dg, db);
    return autoreleaseAction(a);
}

bool TintBy::initWithDuration(float d, int16_t dr, int16_t dg, int16_t db) {
    ActionInterval::initWithDuration(d);
    deltaR = dr;
    deltaG = dg;
    deltaB = db;
    return true;
}

ActionInterval* TintBy::clone() const { return TintBy::create(duration, deltaR, deltaG, deltaB); }

// Negating an int16_t yields an int, hence the casts. The reverse restores the colour only if no
// channel was clamped: 200 plus 100 stops at 255, and taking 100 off again gives 155.
ActionInterval* TintBy::reverse() const {
    return TintBy::create(duration, static_cast<int16_t>(-deltaR), static_cast<int16_t>(-deltaG),
                          static_cast<int16_t>(-deltaB));
}

// The channels are held as int16_t so that start plus delta can leave the byte range before
// lerpByte clamps it.
void TintBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    const Color3B c = t->getColor();
    fromR = c.r;
    fromG = c.g;
    fromB = c.b;
}

void TintBy::update(float t) {
    if (!target) return;
    target->setColor(Color3B(lerpByte(fromR, fromR + deltaR, t), lerpByte(fromG, fromG + deltaG, t),
                             lerpByte(fromB, fromB + deltaB, t)));
}

// --- time and visibility ---
DelayTime* DelayTime::create(float d) {
    auto* a = new DelayTime();
    a->initWithDuration(d);
    return autoreleaseAction(a);
}
ActionInterval* DelayTime::clone() const { return DelayTime::create(duration); }
ActionInterval* DelayTime::reverse() const { return DelayTime::create(duration); }
// The action has an effect only through its duration, which holds up whatever waits for it to end.
void DelayTime::update(float) {}

Blink* Blink::create(float d, int blinks) {
    auto* a = new Blink();
    a->initWithDuration(d, blinks);
    return autoreleaseAction(a);
}

bool Blink::initWithDuration(float d, int b) {
    ActionInterval::initWithDuration(d);
    // At least one blink is kept, since update divides by this count.
    blinks = b < 1 ? 1 : b;
    return true;
}

ActionInterval* Blink::clone() const { return Blink::create(duration, blinks); }
ActionInterval* Blink::reverse() const { return Blink::create(duration, blinks); }

void Blink::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    originalVisible = t->isVisible();
}

void Blink::update(float t) {
    // The last step leaves the visibility alone, as stop puts the original value back.
    if (!target || t >= 1.0f) return;
    // Each blink is hidden in its first half and visible in its second. With 2 blinks a slice is
    // 0.5: t = 0.1 hides the node, 0.3 shows it, and 0.6 hides it again.
    const float slice = 1.0f / static_cast<float>(blinks);
    const float m = std::fmod(t, slice);
    target->setVisible(m > slice / 2.0f);
}

// This also covers a blink cut short in a hidden half. The node is restored before the base class
// does its own stopping.
void Blink::stop() {
    if (target) target->setVisible(originalVisible);
    ActionInterval::stop();
}

// --- progress ---
ProgressTo* ProgressTo::create(float d, float percent) {
    auto* a = new ProgressTo();
    a->initWithDuration(d);
    a->to = percent;
    return autoreleaseAction(a);
}

ActionInterval* ProgressTo::clone() const { return ProgressTo::create(duration, to); }
ActionInterval* ProgressTo::reverse() const { return ActionInterval::reverse(); }

void ProgressTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    auto* timer = dynamic_cast<ProgressTimer*>(t);
    // A target that is not a ProgressTimer is accepted: it gets a start of 0 here, and update
    // passes it by.
    from = timer ? timer->getPercentage() : 0.0f;
    // Starting from a full bar goes back to empty, as a timer refilling expects.
    if (from >= 100.0f) from = 0.0f;
}

void ProgressTo::update(float t) {
    // The cast yields null for a null target as well, so one test covers both cases.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) timer->setPercentage(from + (to - from) * t);
}

// --- turn about the vertical axis ---
OrbitCamera* OrbitCamera::create(float d, float, float, float angleZ, float deltaAngleZ, float, float) {
    auto* a = new OrbitCamera();
    a->initWithDuration(d);
    a->angleZ = angleZ;
    a->deltaAngleZ = deltaAngleZ;
    return autoreleaseAction(a);
}

ActionInterval* OrbitCamera::clone() const { return OrbitCamera::create(duration, 0, 0, angleZ, deltaAngleZ, 0, 0); }

// The reverse begins where the forward turn ends: 30 turned by 90 becomes 120 turned by -90, which
// ends at 30.
ActionInterval* OrbitCamera::reverse() const {
    return OrbitCamera::create(duration, 0, 0, angleZ + deltaAngleZ, -deltaAngleZ, 0, 0);
}

// The node's own y rotation is not read, so it jumps to angleZ on the first update if it was
// elsewhere.
void OrbitCamera::startWithTarget(Node* t) { ActionInterval::startWithTarget(t); }

void OrbitCamera::update(float t) {
    if (target) target->setRotationY(angleZ + deltaAngleZ * t);
}

}  // namespace engine
