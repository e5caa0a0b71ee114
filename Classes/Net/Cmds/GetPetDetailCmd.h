/*
 * Uses a plain CmdOutput, unlike GetPetsCmd, which has an output type of its own.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/CmdOutput.h"

// Asks for pet details.
class GetPetDetailCmd : public Cmd {
public:
    GetPetDetailCmd() : Cmd(Cmd::GET_PET_DETAIL_CMD_NAME, std::make_unique<CmdOutput>()) {}
    CmdOutput* getOutput() const { return static_cast<CmdOutput*>(Cmd::getOutput()); }
};
