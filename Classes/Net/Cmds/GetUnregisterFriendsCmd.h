#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/GetFriendsCmdOutput.h"

// Asks for friends who have not registered yet.
class GetUnregisterFriendsCmd : public Cmd {
public:
    GetUnregisterFriendsCmd() : Cmd(Cmd::GET_UNREGISTER_FRIENDS_CMD_NAME, std::make_unique<GetFriendsCmdOutput>()) {}
    GetFriendsCmdOutput* getOutput() const { return static_cast<GetFriendsCmdOutput*>(Cmd::getOutput()); }
};
