/*
 * Drives an inner action by a root of the progress, so rates above 1 start it fast.
 */
#pragma once

#include "engine/actions/EaseRateAction.h"

namespace engine {

// Decelerates: t^(1/rate).
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void update(float t) override;
};

}  // namespace engine
