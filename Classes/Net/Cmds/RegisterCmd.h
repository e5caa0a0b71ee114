#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/RegisterCmdOutput.h"

// Registers a new account (guest or Facebook).
class RegisterCmd : public Cmd {
public:
    RegisterCmd() : Cmd(Cmd::REGISTER_CMD_NAME, std::make_unique<RegisterCmdOutput>()) {}
    RegisterCmdOutput* getOutput() const { return static_cast<RegisterCmdOutput*>(Cmd::getOutput()); }
};
