/*
 * Unlocking is answered with the same UpgradePetCmdOutput type that UpgradePetCmd uses, so
 * changing that type affects both.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/UpgradePetCmdOutput.h"

// Unlocks a pet.
class UnlockPetCmd : public Cmd {
public:
    UnlockPetCmd() : Cmd(Cmd::UNLOCK_PET_CMD_NAME, std::make_unique<UpgradePetCmdOutput>()) {}
    UpgradePetCmdOutput* getOutput() const { return static_cast<UpgradePetCmdOutput*>(Cmd::getOutput()); }
};
