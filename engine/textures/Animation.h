#pragma once

#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class AnimationFrame;
class SpriteFrame;

// A frame animation: frames with delay units, the seconds per unit, the loop count and whether the sprite gets
// its original frame back at the end.
class Animation : public Ref {
public:
    static Animation* create();
    // Every frame one unit long.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0.0f,
                                             unsigned int loops = 1);
    static Animation* create(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops = 1);
    ~Animation() override;

    void addSpriteFrame(SpriteFrame* frame);
    void addFrame(AnimationFrame* frame);

    const std::vector<AnimationFrame*>& getFrames() const { return frames; }
    float getDelayPerUnit() const { return delayPerUnit; }
    void setDelayPerUnit(float d) { delayPerUnit = d; }
    float getTotalDelayUnits() const { return totalDelayUnits; }
    // Seconds of one loop.
    float getDuration() const { return totalDelayUnits * delayPerUnit; }
    unsigned int getLoops() const { return loops; }
    void setLoops(unsigned int l) { loops = l; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool r) { restoreOriginalFrame = r; }

protected:
    Animation() = default;

private:
    std::vector<AnimationFrame*> frames;  // retained
    float delayPerUnit = 0.0f;
    float totalDelayUnits = 0.0f;
    unsigned int loops = 1;
    bool restoreOriginalFrame = false;
};

}  // namespace engine
