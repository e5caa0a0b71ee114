#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/CmdOutput.h"

// Keeps the session alive (the game's own constant).
class PopPingCmd : public Cmd {
public:
    PopPingCmd() : Cmd(Cmd::POP_PING_CMD_NAME, std::make_unique<CmdOutput>()) {}
    CmdOutput* getOutput() const { return static_cast<CmdOutput*>(Cmd::getOutput()); }
};
