#pragma once

#include "Classes/Pets/Pets.h"

// The panda: favourite colour 8; its bombs are big bombs; one more revive charge at the top level.
class PetsPanada : public Pets {
public:
    PetsPanada(GameLayer* layer, Pet_type type, int level) : Pets(layer, type, level) {}
    int getBombType() override { return baseBombType() == -1 ? -1 : POP_BOMB_LARGE; }
    int getBonusNumForTool(int toolType) override;

protected:
    double favourMultiplier() const override { return 11.0 + (level - 1); }
};
