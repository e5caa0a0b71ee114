#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the target along a cubic Bezier curve relative to its start.
class BezierBy : public ActionInterval {
public:
    struct Config {
        Point endPosition;
        Point controlPoint1;
        Point controlPoint2;
    };
    static BezierBy* create(float duration, const Config& config);
    bool initWithDuration(float duration, const Config& config);
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Config config;
    Point startPosition;
    Point previousPosition;
};

}  // namespace engine
