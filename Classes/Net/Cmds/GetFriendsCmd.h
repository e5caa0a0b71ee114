/*
 * Its answer type, GetFriendsCmdOutput, also serves GetUnregisterFriendsCmd, so changes to it
 * reach both commands.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/GetFriendsCmdOutput.h"

// Asks for the friend list.
class GetFriendsCmd : public Cmd {
public:
    GetFriendsCmd() : Cmd(Cmd::GET_FRIENDS_CMD_NAME, std::make_unique<GetFriendsCmdOutput>()) {}
    GetFriendsCmdOutput* getOutput() const { return static_cast<GetFriendsCmdOutput*>(Cmd::getOutput()); }
};
