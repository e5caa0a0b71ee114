#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger: its id and its locations in design coordinates (origin bottom-left) — current, previous and where it
// went down. The *InView variants are window pixels (origin top-left).
class Touch : public Ref {
public:
    static Touch* create(int id, const Point& location, const Point& locationInView);

    int getId() const { return id; }
    Point getLocation() const { return location; }
    Point getPreviousLocation() const { return previousLocation; }
    Point getStartLocation() const { return startLocation; }
    Point getDelta() const { return location - previousLocation; }
    Point getLocationInView() const { return locationInView; }
    Point getPreviousLocationInView() const { return previousLocationInView; }
    Point getStartLocationInView() const { return startLocationInView; }

    // Moves the touch (the old location becomes the previous one).
    void setTouchInfo(int touchId, const Point& designLocation, const Point& viewLocation);

private:
    Touch() = default;

    int id = 0;
    bool started = false;
    Point location, previousLocation, startLocation;
    Point locationInView, previousLocationInView, startLocationInView;
};

}  // namespace engine
