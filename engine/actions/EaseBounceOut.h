/*
 * Feeds an inner interval action a progress that touches 1 several times, dropping back less each
 * time.
 */
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Bounces at the end.
class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void update(float t) override;
};

}  // namespace engine
