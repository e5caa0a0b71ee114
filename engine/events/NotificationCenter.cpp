/*
 * Keeps a list of observers for each name and runs their handlers when something is posted under
 * it. Removal marks an observer at once but frees it only when no post on that channel is in
 * progress, so a handler can remove itself or others while it runs. Channels stay in the map once
 * created, which lets a running post hold a reference to its channel.
 */
#include "engine/events/NotificationCenter.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

const std::string& NotificationObject::asString() const {
    // Static, so that the returned reference stays valid when the object holds no string.
    static const std::string empty;
    return isString() ? std::get<std::string>(value) : empty;
}

NotificationCenter* NotificationCenter::getInstance() {
    // Never destroyed: observers may unregister during static destruction.
    static auto* center = new NotificationCenter();
    return center;
}

void NotificationCenter::addObserver(Ref* target, Handler handler, const std::string& name) {
    // Calling an empty std::function throws std::bad_function_call, so it is refused here and not
    // discovered during a post.
    if (!handler) {
        log("NotificationCenter: observer of \"%s\" without a handler ignored", name.c_str());
        return;
    }
    // Observers marked as removed do not count, so a handler may remove its target and add it
    // again during a post; the new entry goes to the end of the list.
    if (hasObserver(target, name)) {
        log("NotificationCenter: observer already registered for \"%s\"", name.c_str());
        return;
    }
    // Held by pointer, so that growth of the vector during a post does not move the handler that
    // is running.
    auto o = std::make_unique<Observer>();
    o->target = target;
    o->handler = std::move(handler);
    channels[name].observers.push_back(std::move(o));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    auto it = channels.find(name);
    if (it == channels.end()) return;
    Channel& ch = it->second;
    for (auto& o : ch.observers) {
        if (!o->removed && o->target == target) {
            o->removed = true;
            ch.hasRemoved = true;
        }
    }
    compact(ch);
}

int NotificationCenter::removeAllObservers(Ref* target) {
    int removed = 0;
    for (auto& [name, ch] : channels) {
        for (auto& o : ch.observers) {
            if (!o->removed && o->target == target) {
                o->removed = true;
                ch.hasRemoved = true;
                ++removed;
            }
        }
        compact(ch);
    }
    return removed;
}

void NotificationCenter::removeAll() {
    for (auto& [name, ch] : channels) {
        for (auto& o : ch.observers) o->removed = true;
        ch.hasRemoved = true;
        compact(ch);
    }
}

void NotificationCenter::compact(Channel& ch) {
    // Observers are only freed while no post on the channel is running (a handler may be executing).
    if (ch.posting > 0 || !ch.hasRemoved) return;
    ch.observers.erase(std::remove_if(ch.observers.begin(), ch.observers.end(),
                                      [](const std::unique_ptr<Observer>& o) { return o->removed; }),
                       ch.observers.end());
    ch.hasRemoved = false;
}

void NotificationCenter::postNotification(const std::string& name) { postNotification(name, NotificationObject()); }

void NotificationCenter::postNotification(const std::string& name, const NotificationObject& object) {
    auto it = channels.find(name);
    if (it == channels.end()) return;
    // The map is node-based: the channel stays put even if handlers add observers of other names.
    Channel& ch = it->second;
    // A counter and not a flag: a handler may post the same name again, and the end of that inner
    // post must not free observers the outer loop still walks.
    ++ch.posting;
    const std::size_t count = ch.observers.size();  // observers added during this post wait for the next
    for (std::size_t i = 0; i < count; ++i) {
        Observer* o = ch.observers[i].get();
        if (!o->removed) o->handler(object);
    }
    --ch.posting;
    compact(ch);
}

bool NotificationCenter::hasObserver(Ref* target, const std::string& name) const {
    auto it = channels.find(name);
    if (it == channels.end()) return false;
    for (const auto& o : it->second.observers)
        if (!o->removed && o->target == target) return true;
    return false;
}

std::size_t NotificationCenter::getObserverCount(const std::string& name) const {
    auto it = channels.find(name);
    if (it == channels.end()) return 0;
    std::size_t n = 0;
    for (const auto& o : it->second.observers) n += o->removed ? 0 : 1;
    return n;
}

}  // namespace engine
