#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/BuyMoneyCmdOutput.h"

// Buys coins with diamonds by goods id.
class BuyMoneyCmd : public Cmd {
public:
    BuyMoneyCmd() : Cmd(Cmd::BUY_MONEY_CMD_NAME, std::make_unique<BuyMoneyCmdOutput>()) {}
    BuyMoneyCmdOutput* getOutput() const { return static_cast<BuyMoneyCmdOutput*>(Cmd::getOutput()); }
};
