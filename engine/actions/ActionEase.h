#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Base of the eases: runs an inner interval action with a reshaped progress curve.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    bool initWithAction(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner; }

protected:
    ActionEase() = default;

    ActionInterval* inner = nullptr;  // retained
};

}  // namespace engine
