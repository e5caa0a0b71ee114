#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Event;
class TargetedTouchDelegate;
class Touch;

// Delivers touches to targeted delegates in priority order (lower value first; equal priorities in order of
// registration). A delegate that claims a touch (ccTouchBegan returns true) gets its later events; a claiming
// delegate registered as swallowing hides the touch from every delegate after it. Registering or removing delegates
// during delivery is safe: removed ones get nothing more, added ones take part from the next touch event.
class TouchDispatcher {
public:
    static TouchDispatcher* getInstance();

    // Registering an already registered delegate changes nothing (logs).
    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TargetedTouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TargetedTouchDelegate* delegate);
    bool hasDelegate(const TargetedTouchDelegate* delegate) const;
    std::size_t getDelegateCount() const;

    // Turns delivery off and on (a disabled dispatcher drops touches).
    void setDispatchEvents(bool enabled) { dispatchEvents = enabled; }
    bool isDispatchEvents() const { return dispatchEvents; }

    void touchesBegan(const std::vector<Touch*>& touches, Event* event = nullptr);
    void touchesMoved(const std::vector<Touch*>& touches, Event* event = nullptr);
    void touchesEnded(const std::vector<Touch*>& touches, Event* event = nullptr);
    void touchesCancelled(const std::vector<Touch*>& touches, Event* event = nullptr);

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler {
        TargetedTouchDelegate* delegate = nullptr;
        int priority = 0;
        bool swallows = false;
        bool removed = false;
        std::vector<Touch*> claimed;  // retained
    };

    void dispatch(const std::vector<Touch*>& touches, Event* event, Phase phase);
    void compact();
    void releaseClaims(Handler& h);

    std::vector<Handler*> handlers;  // sorted by priority
    std::vector<Handler*> pending;   // added during delivery
    int dispatching = 0;
    bool dispatchEvents = true;
};

}  // namespace engine
