/*
 * Ties the unequip command name to a plain CmdOutput, so no pet-specific answer type is involved.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/CmdOutput.h"

// Puts the selected pet away.
class UnequipPetCmd : public Cmd {
public:
    UnequipPetCmd() : Cmd(Cmd::UNEQUIP_PET_CMD_NAME, std::make_unique<CmdOutput>()) {}
    CmdOutput* getOutput() const { return static_cast<CmdOutput*>(Cmd::getOutput()); }
};
