#pragma once

#include "engine/actions/BezierBy.h"

namespace engine {

// Moves the target along a cubic Bezier curve to an absolute end point.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const Config& config);
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    Config absolute;
};

}  // namespace engine
