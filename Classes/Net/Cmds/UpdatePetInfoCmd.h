#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/CmdOutput.h"

// Stores a summoned or levelled pet and the new balances.
class UpdatePetInfoCmd : public Cmd {
public:
    UpdatePetInfoCmd() : Cmd(Cmd::UPDATE_PET_INFO_CMD_NAME, std::make_unique<CmdOutput>()) {}
    CmdOutput* getOutput() const { return static_cast<CmdOutput*>(Cmd::getOutput()); }
};
