#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

// Calls a function with the target node.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    ActionInstant* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;
    virtual void execute();

private:
    std::function<void(Node*)> function;
};

}  // namespace engine
