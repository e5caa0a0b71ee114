#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target to transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
};

}  // namespace engine
