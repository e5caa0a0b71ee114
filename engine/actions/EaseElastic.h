#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Base of the elastic eases: the period of the oscillation.
class EaseElastic : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float period);
    float getPeriod() const { return period; }
    void setPeriod(float p) { period = p; }

protected:
    EaseElastic() = default;

    float period = 0.3f;
};

}  // namespace engine
