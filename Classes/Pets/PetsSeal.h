#pragma once

#include "Classes/Pets/Pets.h"

// The seal: favourite colour 7; an extra bomb at every fourth combo; one more power charge at the top level.
class PetsSeal : public Pets {
public:
    PetsSeal(GameLayer* layer, Pet_type type, int level) : Pets(layer, type, level) {}
    int getBombType() override { return comboBombType(comboMark, POP_BOMB); }
    int getBonusNumForTool(int toolType) override;
    int comboMark = 0;

protected:
    double favourMultiplier() const override { return 11.0 + (level - 1); }
};
