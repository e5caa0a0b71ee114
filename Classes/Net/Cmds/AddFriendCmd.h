#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/CmdOutput.h"

// Asks a player to become a friend.
class AddFriendCmd : public Cmd {
public:
    AddFriendCmd() : Cmd(Cmd::ADD_FRIEND_CMD_NAME, std::make_unique<CmdOutput>()) {}
    CmdOutput* getOutput() const { return static_cast<CmdOutput*>(Cmd::getOutput()); }
};
