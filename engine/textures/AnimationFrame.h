#pragma once

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;

// One frame of an animation: the sprite frame and how many delay units it is shown.
class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits);
    ~AnimationFrame() override;

    SpriteFrame* getSpriteFrame() const { return spriteFrame; }
    void setSpriteFrame(SpriteFrame* frame);
    float getDelayUnits() const { return delayUnits; }
    void setDelayUnits(float units) { delayUnits = units; }

protected:
    AnimationFrame() = default;

private:
    SpriteFrame* spriteFrame = nullptr;  // retained
    float delayUnits = 1.0f;
};

}  // namespace engine
