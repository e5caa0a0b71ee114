#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

class Animation;
class SpriteFrame;

// Shows an animation's frames on a sprite target, each for its delay units times the delay per unit, for the animation's loops; restores the original frame at the end when asked.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    bool initWithAnimation(Animation* animation);

    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Animation* getAnimation() const { return animation; }

private:
    Animation* animation = nullptr;    // retained
    SpriteFrame* originalFrame = nullptr;  // retained while running
    std::vector<float> splitTimes;     // normalised start time of each frame within one loop
    int nextFrame = 0;
    unsigned int executedLoops = 0;
};

}  // namespace engine
