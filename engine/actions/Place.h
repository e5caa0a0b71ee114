#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/base/Geometry.h"

namespace engine {

// Puts the target at a position.
class Place : public ActionInstant {
public:
    static Place* create(const Point& position);
    ActionInstant* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;

private:
    Point position;
};

}  // namespace engine
