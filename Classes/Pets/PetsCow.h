#pragma once

#include "Classes/Pets/Pets.h"

// The cow: favourite colour 4; an extra small bomb at every fourth combo.
class PetsCow : public Pets {
public:
    PetsCow(GameLayer* layer, Pet_type type, int level) : Pets(layer, type, level) {}
    int getBombType() override { return comboBombType(comboMark, POP_BOMB_SMALL); }
    int comboMark = 0;

protected:
    double favourMultiplier() const override { return 6.0 + (level - 1); }
};
