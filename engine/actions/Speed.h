#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ActionInterval;

// Runs an interval action faster or slower (speed 2 = twice as fast).
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);
    ~Speed() override;

    Speed* clone() const override;
    Speed* reverse() const;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;

    float getSpeed() const { return speed; }
    void setSpeed(float s) { speed = s; }
    ActionInterval* getInnerAction() const { return inner; }

private:
    ActionInterval* inner = nullptr;  // retained
    float speed = 1.0f;
};

}  // namespace engine
