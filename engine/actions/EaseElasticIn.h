/*
 * Feeds an inner action a growing oscillation; the ease's current period carries over to its
 * clones and reverses.
 */
#pragma once

#include "engine/actions/EaseElastic.h"

namespace engine {

// Elastic ease in.
class EaseElasticIn : public EaseElastic {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void update(float t) override;
};

}  // namespace engine
