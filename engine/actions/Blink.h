#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Toggles the target's visibility a number of times; restores the original visibility at the end.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);
    bool initWithDuration(float duration, int blinks);
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    int blinks = 1;
    bool originalVisible = true;
};

}  // namespace engine
