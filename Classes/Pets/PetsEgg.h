#pragma once

#include "Classes/Pets/Pets.h"

// The egg: favourite colour 5; the first two shots of the round are clear-all bubbles.
class PetsEgg : public Pets {
public:
    PetsEgg(GameLayer* layer, Pet_type type, int level) : Pets(layer, type, level) {}
    void reactToGameStart() override;
    int getBombType() override;
    void clearPetBomb() override;
    int clearAllLeft = 0;

protected:
    double favourMultiplier() const override { return 6.0 + (level - 1); }
};
