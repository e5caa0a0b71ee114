/*
 * Keeps an inner action almost still at first, then doubles its progress with each tenth of the
 * duration.
 */
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Exponential ease in.
class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* action);
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void update(float t) override;
};

}  // namespace engine
