#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Backs up a little before moving.
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void update(float t) override;
};

}  // namespace engine
