#pragma once

namespace engine {

class Event;
class Touch;

// Receives touches one at a time from the TouchDispatcher. Returning true from ccTouchBegan claims the touch: its
// moves, end or cancel then go to this delegate. A delegate unregisters itself when destroyed.
class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate();
    virtual bool ccTouchBegan(Touch* touch, Event* event) = 0;
    virtual void ccTouchMoved(Touch* touch, Event* event);
    virtual void ccTouchEnded(Touch* touch, Event* event);
    virtual void ccTouchCancelled(Touch* touch, Event* event);
};

}  // namespace engine
