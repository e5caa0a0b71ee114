/*
 * Needs no request ids, unlike DealFriendRequestCmd, and keeps its answer in a plain CmdOutput.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/CmdOutput.h"

// Accepts every friend request.
class ReceiveAllFriendCmd : public Cmd {
public:
    ReceiveAllFriendCmd() : Cmd(Cmd::RECCEIVE_ALL_FRIEND_CMD_NAME, std::make_unique<CmdOutput>()) {}
    CmdOutput* getOutput() const { return static_cast<CmdOutput*>(Cmd::getOutput()); }
};
