#pragma once

#include "engine/actions/ScaleTo.h"

namespace engine {

// Multiplies the target's scale by x/y factors over the duration.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;
};

}  // namespace engine
