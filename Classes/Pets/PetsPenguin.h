#pragma once

#include "Classes/Pets/Pets.h"

// The penguin: favourite colour 6; rescues the first lost grid of the round by bursting rows 11 and 12.
class PetsPenguin : public Pets {
public:
    PetsPenguin(GameLayer* layer, Pet_type type, int level) : Pets(layer, type, level) {}
    bool canRescueGameOver() override { return !skillUsed; }
    void reactToGameOver() override;
    void usePower(float);
    bool skillUsed = false;

protected:
    double favourMultiplier() const override { return 6.0 + (level - 1); }
};
