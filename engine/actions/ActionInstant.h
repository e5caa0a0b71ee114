#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// A zero-duration action: it does its work on its first step and is done.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override;

protected:
    ActionInstant() = default;

private:
    bool done = false;
};

}  // namespace engine
