#pragma once

#include "Classes/Pets/Pets.h"

// The lion: favours its own bombs; a streak gives bombs 12, 12, 16; one more power charge at the top level.
class PetsLion : public Pets {
public:
    PetsLion(GameLayer* layer, Pet_type type, int level) : Pets(layer, type, level) {}
    void prepareBomb() override { bombCharges = 3; }
    int getBombType() override;
    int getBonusNumForTool(int toolType) override;

protected:
    double favourMultiplier() const override { return 2.1 + 0.1 * (level - 1); }
};
