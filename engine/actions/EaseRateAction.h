#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// An ease with a rate (the exponent of the curve).
class EaseRateAction : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float rate);
    float getRate() const { return rate; }
    void setRate(float r) { rate = r; }

protected:
    EaseRateAction() = default;

    float rate = 2.0f;
};

}  // namespace engine
