#pragma once

#include "engine/actions/EaseElastic.h"

namespace engine {

// Elastic ease out (springs past the end and back).
class EaseElasticOut : public EaseElastic {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void update(float t) override;
};

}  // namespace engine
