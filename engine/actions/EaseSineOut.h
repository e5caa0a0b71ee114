/*
 * Slows the end of an inner action along a quarter sine wave; its reverse is an EaseSineIn.
 */
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Sine ease out.
class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void update(float t) override;
};

}  // namespace engine
