#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Does nothing for the duration.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void update(float t) override;
};

}  // namespace engine
