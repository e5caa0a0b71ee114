#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/CmdOutput.h"

// Sends a heart to a friend.
class SendGiftCmd : public Cmd {
public:
    SendGiftCmd() : Cmd(Cmd::SEND_GIFT_CMD_NAME, std::make_unique<CmdOutput>()) {}
    CmdOutput* getOutput() const { return static_cast<CmdOutput*>(Cmd::getOutput()); }
};
