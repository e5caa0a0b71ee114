#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the target by a delta while jumping (parabolic hops) the given height and count.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Point& delta, float height, int jumps);
    bool initWithDuration(float duration, const Point& delta, float height, int jumps);
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Point delta;
    float height = 0.0f;
    int jumps = 1;
    Point startPosition;
    Point previousPosition;
};

}  // namespace engine
