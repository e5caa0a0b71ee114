#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Rotates the target by an angle (degrees, clockwise).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float angle = 0.0f;
    float startAngle = 0.0f;
};

}  // namespace engine
