/*
 * Implements actions that take effect in a single update and ignore the progress value passed to
 * it. Each create method hands back an object that has gone through autoreleaseAction, and clone
 * and reverse build new objects through create rather than sharing state. The node actions do
 * nothing without a target, while the callback actions do nothing without a function.
 */
#include "engine/actions/ActionAutorelease.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/Hide.h"
#include "engine/actions/Place.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Show.h"
#include "engine/actions/ToggleVisibility.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"

namespace engine {

Place* Place::create(const Point& p) {
    auto* a = new Place();
    a->position = p;
    return autoreleaseAction(a);
}
ActionInstant* Place::clone() const { return Place::create(position); }
// No earlier position is recorded, so there is nothing to go back to and the base class decides
// the result.
ActionInstant* Place::reverse() const { return ActionInstant::reverse(); }
void Place::update(float) {
    if (target) target->setPosition(position);
}

Show* Show::create() { return autoreleaseAction(new Show()); }
ActionInstant* Show::clone() const { return Show::create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::update(float) {
    if (target) target->setVisible(true);
}

Hide* Hide::create() { return autoreleaseAction(new Hide()); }
ActionInstant* Hide::clone() const { return Hide::create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::update(float) {
    if (target) target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return autoreleaseAction(new ToggleVisibility()); }
ActionInstant* ToggleVisibility::clone() const { return ToggleVisibility::create(); }
// A second flip restores the first, so the action is its own opposite.
ActionInstant* ToggleVisibility::reverse() const { return ToggleVisibility::create(); }
void ToggleVisibility::update(float) {
    if (target) target->setVisible(!target->isVisible());
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf();
    a->doCleanup = cleanup;
    return autoreleaseAction(a);
}
ActionInstant* RemoveSelf::clone() const { return RemoveSelf::create(doCleanup); }
// Yields another removal with the same cleanup flag; the node is not put back.
ActionInstant* RemoveSelf::reverse() const { return RemoveSelf::create(doCleanup); }
void RemoveSelf::update(float) {
    if (target) target->removeFromParentAndCleanup(doCleanup);
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc();
    a->function = std::move(fn);
    return autoreleaseAction(a);
}
ActionInstant* CallFunc::clone() const { return CallFunc::create(function); }
// A callback has no known opposite, so the reversed action calls the same function.
ActionInstant* CallFunc::reverse() const { return CallFunc::create(function); }
void CallFunc::update(float) { execute(); }
void CallFunc::execute() {
    if (!function) return;
    // The function may stop this action (and release its last owner); keep both alive for the call.
    RefPtr<CallFunc> self(this);
    // Calling a copy keeps the running closure intact even if the member is reassigned meanwhile.
    // Changes a mutable closure makes to its by-value captures are lost after the call.
    auto fn = function;
    fn();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    auto* a = new CallFuncN();
    a->function = std::move(fn);
    return autoreleaseAction(a);
}
ActionInstant* CallFuncN::clone() const { return CallFuncN::create(function); }
ActionInstant* CallFuncN::reverse() const { return CallFuncN::create(function); }
void CallFuncN::update(float) { execute(); }
void CallFuncN::execute() {
    if (!function) return;
    RefPtr<CallFuncN> self(this);
    // The callback may remove the node from its parent; this reference keeps the node alive until
    // the callback returns.
    RefPtr<Node> node(target);
    auto fn = function;
    fn(target);
}

}  // namespace engine
