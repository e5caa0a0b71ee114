/*
 * Pairs its command name with a plain CmdOutput; the builder adds the friend's id as targetid.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/CmdOutput.h"

// Removes a friend.
class DeleteFriendCmd : public Cmd {
public:
    DeleteFriendCmd() : Cmd(Cmd::DELETE_FRIEND_CMD_NAME, std::make_unique<CmdOutput>()) {}
    CmdOutput* getOutput() const { return static_cast<CmdOutput*>(Cmd::getOutput()); }
};
