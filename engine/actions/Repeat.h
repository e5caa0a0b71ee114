#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action a number of times (times = total runs).
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;
    bool initWithAction(FiniteTimeAction* action, unsigned int times);

    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    bool isDone() const override;

    FiniteTimeAction* getInnerAction() const { return inner; }

private:
    FiniteTimeAction* inner = nullptr;  // retained
    unsigned int times = 1;
    unsigned int total = 0;  // runs completed
    bool innerStarted = false;
};

}  // namespace engine
