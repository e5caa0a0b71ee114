/*
 * Carries no request fields from its builder and holds a plain CmdOutput for the answer.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/CmdOutput.h"

// Keeps the session alive.
class PingCmd : public Cmd {
public:
    PingCmd() : Cmd(Cmd::PING_CMD_NAME, std::make_unique<CmdOutput>()) {}
    CmdOutput* getOutput() const { return static_cast<CmdOutput*>(Cmd::getOutput()); }
};
