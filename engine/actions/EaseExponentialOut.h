/*
 * Runs most of an inner action early, halving the progress that remains with each tenth of the
 * duration.
 */
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Exponential ease out.
class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void update(float t) override;
};

}  // namespace engine
