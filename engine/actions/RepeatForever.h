#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an interval action again and again (never done; stop it or its target). Time past the end of one run goes into the next.
class RepeatForever : public ActionInterval {
public:
    // Most runs started in one frame (guards zero-length inner actions).
    static constexpr int kMaxRunsPerStep = 64;

    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    bool initWithAction(ActionInterval* action);

    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;

    ActionInterval* getInnerAction() const { return inner; }

private:
    ActionInterval* inner = nullptr;  // retained
};

}  // namespace engine
