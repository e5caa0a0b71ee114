#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Rotates the target to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float endAngle = 0.0f;
    float startAngle = 0.0f;
    float diffAngle = 0.0f;
};

}  // namespace engine
