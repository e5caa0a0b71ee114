/*
 * Hands the base class a GetGiftCmdOutput, which getOutput returns under its real type without a
 * check.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/GetGiftCmdOutput.h"

// Asks for the received gifts.
class GetGiftCmd : public Cmd {
public:
    GetGiftCmd() : Cmd(Cmd::GET_GIFT_CMD_NAME, std::make_unique<GetGiftCmdOutput>()) {}
    GetGiftCmdOutput* getOutput() const { return static_cast<GetGiftCmdOutput*>(Cmd::getOutput()); }
};
