/*
 * Slows the start of an inner action along a quarter cosine wave; its reverse is an EaseSineOut.
 */
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Sine ease in.
class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void update(float t) override;
};

}  // namespace engine
