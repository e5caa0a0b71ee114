/*
 * Ties the gift-accepting command name to a ReceiveGiftCmdOutput, the type getOutput() casts to,
 * so both must change together.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/ReceiveGiftCmdOutput.h"

// Accepts one gift.
class ReceiveGiftCmd : public Cmd {
public:
    ReceiveGiftCmd() : Cmd(Cmd::RECEIVE_GIFT_CMD_NAME, std::make_unique<ReceiveGiftCmdOutput>()) {}
    ReceiveGiftCmdOutput* getOutput() const { return static_cast<ReceiveGiftCmdOutput*>(Cmd::getOutput()); }
};
