#pragma once

#include "Classes/Pets/Pets.h"

// The king kong: favours its own bombs; a 25-second bonus time at the start during which every factor is five
// times larger; one more sally charge at the top level.
class PetsKingKong : public Pets {
public:
    PetsKingKong(GameLayer* layer, Pet_type type, int level) : Pets(layer, type, level) {}
    void reactToPopType(int kind) override;
    void reactToGameStart() override;
    int getBonusNumForTool(int toolType) override;

protected:
    double favourMultiplier() const override { return 2.1 + 0.1 * (level - 1); }
};
