/*
 * Has its own output type, unlike ReceiveAllFriendCmd; the constructor and the cast must name the
 * same one.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/ReceiveAllGiftCmdOutput.h"

// Accepts every gift.
class ReceiveAllGiftCmd : public Cmd {
public:
    ReceiveAllGiftCmd() : Cmd(Cmd::RECEIVE_ALL_GIFT_CMD_NAME, std::make_unique<ReceiveAllGiftCmdOutput>()) {}
    ReceiveAllGiftCmdOutput* getOutput() const { return static_cast<ReceiveAllGiftCmdOutput*>(Cmd::getOutput()); }
};
