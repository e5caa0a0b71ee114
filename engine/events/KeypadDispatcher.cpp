/*
 * Sends a key to the registered delegates and lets them register or unregister from inside their
 * own callbacks. While a delivery runs, removal only marks an entry, and the outermost delivery
 * erases the marked ones when it finishes. A delegate's destructor calls into the dispatcher,
 * which is allocated once and never deleted, so that the call still works during static
 * destruction.
 */
#include "engine/events/KeypadDispatcher.h"

#include <algorithm>

#include "engine/events/KeypadDelegate.h"

namespace engine {

KeypadDelegate::~KeypadDelegate() { KeypadDispatcher::getInstance()->removeDelegate(this); }

KeypadDispatcher* KeypadDispatcher::getInstance() {
    static KeypadDispatcher* instance = new KeypadDispatcher();
    return instance;
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate || hasDelegate(delegate)) return;
    entries.push_back({delegate, false});
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    for (Entry& e : entries) {
        if (e.delegate == delegate && !e.removed) {
            e.removed = true;
            hasRemoved = true;
        }
    }
    // Erasing during a delivery would shift the entries under the index loop in dispatchKey.
    if (dispatching == 0 && hasRemoved) {
        entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.removed; }),
                      entries.end());
        hasRemoved = false;
    }
}

void KeypadDispatcher::removeAllDelegates() {
    for (Entry& e : entries) e.removed = true;
    hasRemoved = true;
    if (dispatching == 0) {
        entries.clear();
        hasRemoved = false;
    }
}

bool KeypadDispatcher::hasDelegate(const KeypadDelegate* delegate) const {
    for (const Entry& e : entries)
        if (e.delegate == delegate && !e.removed) return true;
    return false;
}

bool KeypadDispatcher::dispatchKey(KeypadMsgType type) {
    ++dispatching;
    bool delivered = false;
    // Indexes are used because addDelegate in a callback may reallocate the vector; the fixed
    // count leaves out whatever it appends.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries[i].removed) continue;
        KeypadDelegate* d = entries[i].delegate;
        delivered = true;
        if (type == kTypeBackClicked)
            d->keyBackClicked();
        else
            d->keyMenuClicked();
    }
    --dispatching;
    if (dispatching == 0 && hasRemoved) {
        entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.removed; }),
                      entries.end());
        hasRemoved = false;
    }
    return delivered;
}

}  // namespace engine
