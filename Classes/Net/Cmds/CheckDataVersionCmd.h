/*
 * Its answer is held in a plain CmdOutput, so getOutput offers no type of its own.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/CmdOutput.h"

// Asks for the server's data version.
class CheckDataVersionCmd : public Cmd {
public:
    CheckDataVersionCmd() : Cmd(Cmd::CHECK_DATA_VERSION_CMD_NAME, std::make_unique<CmdOutput>()) {}
    CmdOutput* getOutput() const { return static_cast<CmdOutput*>(Cmd::getOutput()); }
};
