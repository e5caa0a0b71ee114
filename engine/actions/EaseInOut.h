/*
 * Applies the rate curve to each half of an inner action, so progress 0.5 stays at 0.5.
 */
#pragma once

#include "engine/actions/EaseRateAction.h"

namespace engine {

// Accelerates, then decelerates.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void update(float t) override;
};

}  // namespace engine
