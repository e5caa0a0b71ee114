#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes the target visible.
class Show : public ActionInstant {
public:
    static Show* create();
    ActionInstant* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;
};

}  // namespace engine
