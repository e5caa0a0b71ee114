/*
 * Offers a new touch to the registered delegates in list order and routes its later phases to
 * those that claimed it. Each handler holds a reference to the touches it has claimed, so whatever
 * ends a claim must also release the touch. Callbacks may change the registrations: during a
 * dispatch, removed handlers are only marked and new ones wait in a pending list, and compact
 * applies both once the outermost dispatch is done.
 */
#include "engine/events/TouchDispatcher.h"

#include <algorithm>

#include "engine/events/TargetedTouchDelegate.h"
#include "engine/events/Touch.h"
#include "engine/platform/Log.h"

namespace engine {

TargetedTouchDelegate::~TargetedTouchDelegate() { TouchDispatcher::getInstance()->removeDelegate(this); }
void TargetedTouchDelegate::ccTouchMoved(Touch*, Event*) {}
void TargetedTouchDelegate::ccTouchEnded(Touch*, Event*) {}
void TargetedTouchDelegate::ccTouchCancelled(Touch*, Event*) {}

TouchDispatcher* TouchDispatcher::getInstance() {
    // Never destroyed: delegates destroyed during static destruction still unregister here.
    static TouchDispatcher* instance = new TouchDispatcher();
    return instance;
}


void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate) return;
    if (hasDelegate(delegate)) {
        log("TouchDispatcher: delegate already registered");
        return;
    }
    auto* h = new Handler();
    h->delegate = delegate;
    h->priority = priority;
    h->swallows = swallowsTouches;
    // Inserting into handlers now would shift the entries that the dispatch loop is indexing.
    if (dispatching > 0) {
        pending.push_back(h);
        return;
    }
    // Lower priorities come first, and equal ones keep the order of registration: with 0, 0, 5 in
    // the list, a new 0 goes to index 2.
    auto pos = std::upper_bound(handlers.begin(), handlers.end(), priority,
                                [](int p, const Handler* e) { return p < e->priority; });
    handlers.insert(pos, h);
}

void TouchDispatcher::releaseClaims(Handler& h) {
    for (Touch* t : h.claimed) t->release();
    h.claimed.clear();
}

void TouchDispatcher::removeDelegate(TargetedTouchDelegate* delegate) {
    if (!delegate) return;
    for (Handler* h : handlers) {
        if (h->delegate == delegate && !h->removed) {
            // The mark stops further calls at once, while the Handler itself stays allocated
            // because a running dispatch may still be using it.
            h->removed = true;
            releaseClaims(*h);
        }
    }
    // The dispatch loop walks only handlers, so pending entries can be deleted right away.
    for (auto it = pending.begin(); it != pending.end();) {
        if ((*it)->delegate == delegate) {
            releaseClaims(**it);
            delete *it;
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    if (dispatching == 0) compact();
}

void TouchDispatcher::removeAllDelegates() {
    for (Handler* h : handlers) {
        h->removed = true;
        releaseClaims(*h);
    }
    for (Handler* h : pending) {
        releaseClaims(*h);
        delete h;
    }
    pending.clear();
    if (dispatching == 0) compact();
}

void TouchDispatcher::setPriority(int priority, TargetedTouchDelegate* delegate) {
    for (Handler* h : handlers) {
        if (h->delegate == delegate && !h->removed) {
            h->priority = priority;
            if (dispatching == 0)
                std::stable_sort(handlers.begin(), handlers.end(),
                                 [](const Handler* a, const Handler* b) { return a->priority < b->priority; });
            return;
        }
    }
    // A pending handler has no position yet; compact will place it by this priority.
    for (Handler* h : pending)
        if (h->delegate == delegate) h->priority = priority;
}

bool TouchDispatcher::hasDelegate(const TargetedTouchDelegate* delegate) const {
    for (const Handler* h : handlers)
        if (h->delegate == delegate && !h->removed) return true;
    for (const Handler* h : pending)
        if (h->delegate == delegate) return true;
    return false;
}

std::size_t TouchDispatcher::getDelegateCount() const {
    std::size_t n = pending.size();
    for (const Handler* h : handlers) n += h->removed ? 0 : 1;
    return n;
}

// Must run only while no dispatch is in progress, since it deletes handlers and shifts positions.
void TouchDispatcher::compact() {
    // Unlink first, then delete: the predicate reads each handler.
    auto kept = std::stable_partition(handlers.begin(), handlers.end(), [](const Handler* h) { return !h->removed; });
    for (auto it = kept; it != handlers.end(); ++it) delete *it;
    handlers.erase(kept, handlers.end());
    // Bad pointers cannot remain: deleted handlers were removed from the list in the same pass.
    for (Handler* h : pending) {
        auto pos = std::upper_bound(handlers.begin(), handlers.end(), h->priority,
                                    [](int p, const Handler* e) { return p < e->priority; });
        handlers.insert(pos, h);
    }
    pending.clear();
}

void TouchDispatcher::touchesBegan(const std::vector<Touch*>& t, Event* e) { dispatch(t, e, Phase::Began); }
void TouchDispatcher::touchesMoved(const std::vector<Touch*>& t, Event* e) { dispatch(t, e, Phase::Moved); }
void TouchDispatcher::touchesEnded(const std::vector<Touch*>& t, Event* e) { dispatch(t, e, Phase::Ended); }
void TouchDispatcher::touchesCancelled(const std::vector<Touch*>& t, Event* e) { dispatch(t, e, Phase::Cancelled); }

void TouchDispatcher::dispatch(const std::vector<Touch*>& touches, Event* event, Phase phase) {
    if (!dispatchEvents) return;
    ++dispatching;
    for (Touch* touch : touches) {
        // Keeps the touch alive through the callbacks, even after the claim's reference is
        // released below.
        RefPtr<Touch> keep(touch);
        const std::size_t count = handlers.size();
        for (std::size_t i = 0; i < count; ++i) {
            Handler* h = handlers[i];
            if (h->removed) continue;
            if (phase == Phase::Began) {
                // The second test covers a delegate that unregistered inside the callback: its
                // claims are already released, and compact would delete the handler without
                // releasing one added now.
                if (h->delegate->ccTouchBegan(touch, event) && !h->removed) {
                    touch->retain();
                    h->claimed.push_back(touch);
                    // If A claims without swallowing and B behind it claims and swallows, both
                    // follow the touch, and a handler behind B is not offered it.
                    if (h->swallows) break;
                }
                continue;
            }
            auto it = std::find(h->claimed.begin(), h->claimed.end(), touch);
            if (it == h->claimed.end()) continue;
            // The claim is dropped before the callback, because a delegate that unregisters there
            // clears the claimed list, which would invalidate the iterator and release the touch a
            // second time.
            if (phase == Phase::Ended || phase == Phase::Cancelled) {
                h->claimed.erase(it);
                touch->release();
            }
            switch (phase) {
                case Phase::Moved: h->delegate->ccTouchMoved(touch, event); break;
                case Phase::Ended: h->delegate->ccTouchEnded(touch, event); break;
                case Phase::Cancelled: h->delegate->ccTouchCancelled(touch, event); break;
                case Phase::Began: break;
            }
            if (h->swallows) break;
        }
    }
    --dispatching;
    if (dispatching == 0) compact();
}

}  // namespace engine
