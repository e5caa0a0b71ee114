#pragma once

#include "engine/actions/MoveBy.h"

namespace engine {

// Moves the target to a position over the duration.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Point& position);
    bool initWithDuration(float duration, const Point& position);
    ActionInterval* clone() const override;
    void startWithTarget(Node* target) override;

private:
    Point endPosition;
};

}  // namespace engine
