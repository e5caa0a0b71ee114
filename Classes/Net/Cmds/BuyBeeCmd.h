#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/CmdOutput.h"

// Stores new balances after buying hearts.
class BuyBeeCmd : public Cmd {
public:
    BuyBeeCmd() : Cmd(Cmd::BUY_BEE_CMD_NAME, std::make_unique<CmdOutput>()) {}
    CmdOutput* getOutput() const { return static_cast<CmdOutput*>(Cmd::getOutput()); }
};
