#pragma once

#include "engine/actions/JumpBy.h"

namespace engine {

// Jumps the target to a position.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Point& position, float height, int jumps);
    ActionInterval* clone() const override;
    void startWithTarget(Node* target) override;

private:
    Point endPosition;
};

}  // namespace engine
