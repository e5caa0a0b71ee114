/*
 * Drives an inner action by the progress raised to a rate; rates above 1 start it slowly.
 */
#pragma once

#include "engine/actions/EaseRateAction.h"

namespace engine {

// Accelerates: t^rate.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void update(float t) override;
};

}  // namespace engine
