/*
 * Reuses BuyMoneyCmdOutput for its answer, so a change to that type affects both this command and
 * BuyMoneyCmd.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/BuyMoneyCmdOutput.h"

// Buys diamonds by goods id.
class BuyCrystalCmd : public Cmd {
public:
    BuyCrystalCmd() : Cmd(Cmd::BUY_CRYSTAL_CMD_NAME, std::make_unique<BuyMoneyCmdOutput>()) {}
    BuyMoneyCmdOutput* getOutput() const { return static_cast<BuyMoneyCmdOutput*>(Cmd::getOutput()); }
};
