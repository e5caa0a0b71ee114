#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/GetMessageCmdOutput.h"

// Asks for the received messages and friend requests.
class GetMessageCmd : public Cmd {
public:
    GetMessageCmd() : Cmd(Cmd::GET_MESSAGE_CMD_NAME, std::make_unique<GetMessageCmdOutput>()) {}
    GetMessageCmdOutput* getOutput() const { return static_cast<GetMessageCmdOutput*>(Cmd::getOutput()); }
};
