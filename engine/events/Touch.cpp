/*
 * Creates autoreleased touches and updates their positions, keeping the previous and the starting
 * ones.
 */
#include "engine/events/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Point& location, const Point& locationInView) {
    auto* t = new Touch();
    t->setTouchInfo(id, location, locationInView);
    t->autorelease();
    return t;
}

void Touch::setTouchInfo(int touchId, const Point& designLocation, const Point& viewLocation) {
    id = touchId;
    // The first call makes all positions equal, so the delta is zero; moving from (10, 10) to (15,
    // 10) then gives (5, 0).
    if (!started) {
        started = true;
        startLocation = previousLocation = designLocation;
        startLocationInView = previousLocationInView = viewLocation;
    } else {
        previousLocation = location;
        previousLocationInView = locationInView;
    }
    location = designLocation;
    locationInView = viewLocation;
}

}  // namespace engine
