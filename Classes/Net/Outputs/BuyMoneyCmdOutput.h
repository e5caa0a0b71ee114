#pragma once

#include "Classes/Net/Outputs/CmdOutput.h"

#include <string>

// The answer of "buyMoney" and "buyCrystal": the new balances.
class BuyMoneyCmdOutput : public CmdOutput {
public:
    int crystal = 0;
    int money = 0;
};
