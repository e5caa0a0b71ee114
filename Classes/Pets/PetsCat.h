/*
 * Adds the cat's factor to the shared pet behaviour: 2.5 at level 1, 7.0 at level 10.
 */
#pragma once

#include "Classes/Pets/Pets.h"

// The cat: favourite colour 3.
class PetsCat : public Pets {
public:
    PetsCat(GameLayer* layer, Pet_type type, int level) : Pets(layer, type, level) {}

protected:
    double favourMultiplier() const override { return 2.5 + 0.5 * (level - 1); }
};
