#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the target about the vertical axis (y rotation) from a start angle by a delta; a half turn mirrors it. Only the angle about the vertical axis is modelled.
class OrbitCamera : public ActionInterval {
public:
    // radius, deltaRadius and angleX are accepted for the usual signature and ignored.
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX);
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float angleZ = 0.0f;
    float deltaAngleZ = 0.0f;
};

}  // namespace engine
