#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/CmdOutput.h"

// Stores new coin and diamond balances after an exchange or a purchase.
class BuyCrystalOrMoneyCmd : public Cmd {
public:
    BuyCrystalOrMoneyCmd() : Cmd(Cmd::BUY_CRYSTAL_OR_MONEY_CMD_NAME, std::make_unique<CmdOutput>()) {}
    CmdOutput* getOutput() const { return static_cast<CmdOutput*>(Cmd::getOutput()); }
};
