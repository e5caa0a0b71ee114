#pragma once

#include "Classes/Net/Outputs/CmdOutput.h"

#include <string>

// The answer of "getDailyLoginReward".
class GetDailyLoginRewardCmdOutput : public CmdOutput {
public:
    bool isPicked = false;
};
