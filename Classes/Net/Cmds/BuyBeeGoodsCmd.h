/*
 * Shares its command name with BuyBeeCmd; the two requests are told apart by their fields.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/CmdOutput.h"

// Buys hearts by goods id.
class BuyBeeGoodsCmd : public Cmd {
public:
    BuyBeeGoodsCmd() : Cmd(Cmd::BUY_BEE_CMD_NAME, std::make_unique<CmdOutput>()) {}
    CmdOutput* getOutput() const { return static_cast<CmdOutput*>(Cmd::getOutput()); }
};
