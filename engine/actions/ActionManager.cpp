/*
 * Steps actions grouped by their target node. A target with actions has one live Element, held in
 * elements for the stepping order and in index for lookup. During an update, removed actions leave
 * null slots and emptied elements are only flagged; the outermost update() closes the gaps and
 * purges at its end. The manager holds a reference to each action and to each element's target, so
 * a removal can run destructors that call back into it.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/nodes/Node.h"
#include "engine/platform/Log.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); purge(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = index.find(target);
    return it == index.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager: addAction with a null %s ignored", action ? "target" : "action");
        return;
    }
    // The paused argument counts only when a new element is made; an existing one keeps its state.
    // An element flagged as removed is no longer in index, so a target emptied earlier in the same
    // update gets a second element here.
    Element* e = find(target);
    if (!e) {
        e = new Element();
        e->target = target;
        e->paused = paused;
        target->retain();
        elements.push_back(e);
        index.emplace(target, e);
    }
    if (std::find(e->actions.begin(), e->actions.end(), action) != e->actions.end()) {
        log("ActionManager: action already running on this target");
        return;
    }
    action->retain();
    e->actions.push_back(action);
    action->startWithTarget(target);
}

// Outside an update, dropping the last action also purges e, so e may be deleted when this
// returns.
void ActionManager::removeAt(Element* e, std::size_t i) {
    Action* a = e->actions[i];
    if (!a) return;
    if (updating) {
        e->actions[i] = nullptr;
        e->hasHoles = true;
    } else {
        e->actions.erase(e->actions.begin() + static_cast<std::ptrdiff_t>(i));
    }
    a->release();
    releaseElementIfEmpty(e);
}

void ActionManager::releaseElementIfEmpty(Element* e) {
    for (Action* a : e->actions)
        if (a) return;
    if (e->removed) return;
    e->removed = true;
    // Lookups stop finding the target at once, but the element stays in elements until purge(),
    // because update() may be walking that vector.
    index.erase(e->target);
    purgeNeeded = true;
    if (!updating) purge();
}

void ActionManager::purge() {
    if (!purgeNeeded) return;
    // With the flag cleared first, a nested purge() from a target's destructor returns at once
    // unless another element was emptied meanwhile.
    purgeNeeded = false;
    std::vector<Element*> dead;
    elements.erase(std::remove_if(elements.begin(), elements.end(),
                                  [&](Element* e) {
                                      if (!e->removed) return false;
                                      dead.push_back(e);
                                      return true;
                                  }),
                   elements.end());
    // Releasing a target may destroy it, and its destructor may call back in here: detach everything first.
    for (Element* e : dead) {
        Node* t = e->target;
        delete e;
        t->release();
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // stop() clears target but leaves the original target, so a stopped action can still be looked
    // up.
    Element* e = find(action->getOriginalTarget());
    if (!e) return;
    for (std::size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] == action) {
            removeAt(e, i);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (std::size_t i = 0; i < e->actions.size(); ++i) {
        Action* a = e->actions[i];
        if (a && a->getTag() == tag) {
            a->stop();
            removeAt(e, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    // Keeps the target alive to the end of this function, as a purge may drop the element's own
    // reference.
    e->target->retain();
    bool wasUpdating = updating;
    updating = true;  // keep the vector intact while actions stop
    // The size is read on each pass, so actions that a stop() adds to this element are removed
    // too.
    for (std::size_t i = 0; i < e->actions.size(); ++i) {
        Action* a = e->actions[i];
        if (!a) continue;
        e->actions[i] = nullptr;
        e->hasHoles = true;
        a->stop();
        a->release();
    }
    updating = wasUpdating;
    releaseElementIfEmpty(e);
    // If a stop() has already emptied and flagged this element, releaseElementIfEmpty() returns
    // early, and this call does the purge.
    if (!updating) purge();
    target->release();
}

void ActionManager::removeAllActions() {
    // Works from a copied list because each removal can change elements. A target that lost its
    // actions meanwhile is just not found.
    std::vector<Node*> targets;
    targets.reserve(elements.size());
    for (Element* e : elements)
        if (!e->removed) targets.push_back(e->target);
    for (Node* t : targets) removeAllActionsFromTarget(t);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (Action* a : e->actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

unsigned int ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    if (!e) return 0;
    unsigned int n = 0;
    for (Action* a : e->actions)
        if (a) ++n;
    return n;
}

// The paused state lives in the element, so pausing a target without actions does nothing, and the
// state is lost with the last action.
void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* e = find(target);
    return e && e->paused;
}

void ActionManager::update(float dt) {
    const bool outer = !updating;
    updating = true;
    // Elements added during this update are appended and start with the next frame.
    const std::size_t count = elements.size();
    // Goes by index because an action may add a target and make the vector reallocate; the
    // elements themselves stay where they are.
    for (std::size_t ei = 0; ei < count; ++ei) {
        Element* e = elements[ei];
        if (e->removed || e->paused) continue;
        const std::size_t n = e->actions.size();
        for (std::size_t i = 0; i < n && !e->removed && !e->paused; ++i) {
            Action* a = e->actions[i];
            if (!a) continue;
            // Holds the action through step() and stop(), since either may remove it and drop the
            // manager's reference.
            a->retain();
            a->step(dt);
            // Still ours (not removed by its own step) and finished: stop and drop it.
            if (i < e->actions.size() && e->actions[i] == a && a->isDone()) {
                a->stop();
                if (i < e->actions.size() && e->actions[i] == a) removeAt(e, i);
            }
            a->release();
        }
    }
    // A nested call must not close the gaps, as that would shift slots the outer loop is still
    // indexing.
    if (outer) {
        updating = false;
        for (Element* e : elements) {
            if (!e->hasHoles) continue;
            e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
            e->hasHoles = false;
        }
        purge();
    }
}

}  // namespace engine
