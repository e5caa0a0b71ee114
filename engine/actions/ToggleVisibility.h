/*
 * Switches a node between shown and hidden, as an instant action that adds no fields to its base.
 */
#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Flips the target's visibility.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    ActionInstant* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;
};

}  // namespace engine
