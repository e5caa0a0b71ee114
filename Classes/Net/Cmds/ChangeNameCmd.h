/*
 * Gives the base class a plain CmdOutput, the same type that getOutput casts back to.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/CmdOutput.h"

// Renames the player.
class ChangeNameCmd : public Cmd {
public:
    ChangeNameCmd() : Cmd(Cmd::CHANGE_NAME_CMD_NAME, std::make_unique<CmdOutput>()) {}
    CmdOutput* getOutput() const { return static_cast<CmdOutput*>(Cmd::getOutput()); }
};
