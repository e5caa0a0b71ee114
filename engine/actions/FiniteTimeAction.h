#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action with a duration in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration; }
    void setDuration(float d) { duration = d; }

    FiniteTimeAction* clone() const override = 0;
    // The opposite action (autoreleased), or null when it has none (logs once).
    virtual FiniteTimeAction* reverse() const;

protected:
    FiniteTimeAction() = default;

    float duration = 0.0f;
};

}  // namespace engine
