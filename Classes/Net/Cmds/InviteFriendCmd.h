/*
 * Holds its answer in a plain CmdOutput; the address travels in the friend_email field set by the
 * builder.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/CmdOutput.h"

// Invites a friend by e-mail.
class InviteFriendCmd : public Cmd {
public:
    InviteFriendCmd() : Cmd(Cmd::INVITE_FRIEND_CMD_NAME, std::make_unique<CmdOutput>()) {}
    CmdOutput* getOutput() const { return static_cast<CmdOutput*>(Cmd::getOutput()); }
};
