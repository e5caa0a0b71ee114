#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/CmdOutput.h"

// Selects the pet that accompanies the bear.
class EquipPetCmd : public Cmd {
public:
    EquipPetCmd() : Cmd(Cmd::EQUIP_PET_CMD_NAME, std::make_unique<CmdOutput>()) {}
    CmdOutput* getOutput() const { return static_cast<CmdOutput*>(Cmd::getOutput()); }
};
