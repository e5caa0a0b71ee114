#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Removes the target from its parent (with cleanup: its actions and schedules stop).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    ActionInstant* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;

private:
    bool doCleanup = true;
};

}  // namespace engine
