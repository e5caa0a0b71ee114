#pragma once

#include "Classes/Pets/Pets.h"

// The hamster: favours its own bombs.
class PetsHamster : public Pets {
public:
    PetsHamster(GameLayer* layer, Pet_type type, int level) : Pets(layer, type, level) {}

protected:
    double favourMultiplier() const override { return 1.2 + 0.1 * (level - 1); }
};
