#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/events/NotificationObject.h"

namespace engine {

class Ref;

// Named broadcast channels. Posting calls the observers of the name synchronously, in registration order; a post
// from inside an observer is delivered at once (nested). An observer removed during a post is not called
// afterwards; one added during a post is first called by the next post. Observers are not retained.
class NotificationCenter {
public:
    using Handler = std::function<void(const NotificationObject&)>;

    static NotificationCenter* getInstance();

    // Adding the same (target, name) twice is ignored (logs).
    void addObserver(Ref* target, Handler handler, const std::string& name);
    void removeObserver(Ref* target, const std::string& name);
    // Returns how many observers were removed.
    int removeAllObservers(Ref* target);
    void removeAll();
    void postNotification(const std::string& name);
    void postNotification(const std::string& name, const NotificationObject& object);
    bool hasObserver(Ref* target, const std::string& name) const;
    std::size_t getObserverCount(const std::string& name) const;

private:
    struct Observer {
        Ref* target = nullptr;
        Handler handler;
        bool removed = false;
    };
    struct Channel {
        std::vector<std::unique_ptr<Observer>> observers;
        int posting = 0;
        bool hasRemoved = false;
    };

    void compact(Channel& channel);

    std::unordered_map<std::string, Channel> channels;
};

}  // namespace engine
