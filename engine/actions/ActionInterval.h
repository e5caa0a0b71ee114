#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action that runs over its duration: step() accumulates time and calls update(elapsed / duration). It is done in
// the step where the accumulated time reaches the duration (within 1 us, so a 0.1 s action ends after six 1/60 s
// frames); a zero duration completes on the first step. Sequences pass the surplus time on to the next action.
class ActionInterval : public FiniteTimeAction {
public:
    static constexpr double kTimeEpsilon = 1e-6;

    bool initWithDuration(float d);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

    // Seconds accumulated since start.
    double getElapsed() const { return elapsed; }
    // Seconds past the duration after the last step (what a repeat or sequence carries on).
    double getSurplus() const;

    // For Speed-like wrappers: scale passed to eases of amplitude (kept for completeness).
    void setAmplitudeRate(float r) { amplitudeRate = r; }
    float getAmplitudeRate() const { return amplitudeRate; }

protected:
    ActionInterval() = default;

    double elapsed = 0.0;
    bool firstTick = true;
    float amplitudeRate = 1.0f;
};

}  // namespace engine
