#pragma once

#include "Classes/Pets/Pets.h"

// The alpaca: favours its own bombs; once a round, at the warning row, two bombs in a row.
class PetsAlpaca : public Pets {
public:
    PetsAlpaca(GameLayer* layer, Pet_type type, int level) : Pets(layer, type, level) {}
    void reactToWarningLine(float) override;
    using Pets::getBombType;
    // Forced: one charge left and a bomb now; otherwise none.
    int getBombType(bool force);
    void usePower(float);
    bool skillUsed = false;

protected:
    double favourMultiplier() const override { return 1.5 + 0.1 * (level - 1); }
};
