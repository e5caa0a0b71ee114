#pragma once

#include "Classes/Pets/Pets.h"

// The bear alone: no pet armature, the factor stays 1.
class PetsNone : public Pets {
public:
    PetsNone(GameLayer* layer, Pet_type type, int level) : Pets(layer, type, level) {}

    // The factor never changes.
    void reactToPopType(int) override {}
};
