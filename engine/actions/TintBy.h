#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Adds signed deltas to the target's colour over the duration.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);
    bool initWithDuration(float duration, int16_t dr, int16_t dg, int16_t db);
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    int16_t deltaR = 0, deltaG = 0, deltaB = 0;
    int16_t fromR = 0, fromG = 0, fromB = 0;
};

}  // namespace engine
