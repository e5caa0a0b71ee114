/*
 * Feeds an inner interval action a bounce curve, the time-mirrored form of the one EaseBounceOut
 * uses.
 */
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Bounces at the start.
class EaseBounceIn : public ActionEase {
public:
    static EaseBounceIn* create(ActionInterval* action);
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void update(float t) override;
};

}  // namespace engine
