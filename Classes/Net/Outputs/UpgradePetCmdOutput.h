#pragma once

#include "Classes/Net/Outputs/CmdOutput.h"

#include <string>

// The answer of "unlockPet" and "upgradePet": the pet and the new balances.
class UpgradePetCmdOutput : public CmdOutput {
public:
    int petType = 0;
    int level = 0;
    int money = 0;
    int crystal = 0;
};
