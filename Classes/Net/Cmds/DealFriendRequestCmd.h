/*
 * One command serves both answers to a request; the action field set by the builder decides which.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/CmdOutput.h"

// Accepts or rejects one friend request.
class DealFriendRequestCmd : public Cmd {
public:
    DealFriendRequestCmd() : Cmd(Cmd::DEAL_FRIEND_REQUEST_CMD_NAME, std::make_unique<CmdOutput>()) {}
    CmdOutput* getOutput() const { return static_cast<CmdOutput*>(Cmd::getOutput()); }
};
