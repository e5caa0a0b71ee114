#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

// Calls a function (the usual way an animation chain continues).
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    ActionInstant* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;
    // Calls the function now.
    virtual void execute();

protected:
    std::function<void()> function;
};

}  // namespace engine
