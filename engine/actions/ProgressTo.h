#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Moves a ProgressTimer's percentage to a value.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float to = 100.0f;
    float from = 0.0f;
};

}  // namespace engine
