/*
 * Adds the owl's factor to the shared pet behaviour: 2.5 at level 1, 7.0 at level 10.
 */
#pragma once

#include "Classes/Pets/Pets.h"

// The owl: favourite colour 1.
class PetsOwl : public Pets {
public:
    PetsOwl(GameLayer* layer, Pet_type type, int level) : Pets(layer, type, level) {}

protected:
    double favourMultiplier() const override { return 2.5 + 0.5 * (level - 1); }
};
