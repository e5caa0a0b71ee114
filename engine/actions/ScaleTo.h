/*
 * Moves a node's x and y scale in a straight line from their values at start to the stored end
 * values.
 */
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales the target to x/y factors over the duration.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // ScaleBy keeps its multipliers in these two.
    float endScaleX = 1.0f, endScaleY = 1.0f;
    float startScaleX = 1.0f, startScaleY = 1.0f;
    // startWithTarget sets these, so update depends on it.
    float deltaX = 0.0f, deltaY = 0.0f;
};

}  // namespace engine
