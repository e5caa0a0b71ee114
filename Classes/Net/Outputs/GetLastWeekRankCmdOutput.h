#pragma once

#include "Classes/Net/Outputs/CmdOutput.h"
#include "Classes/Net/Records/PlayerRankInfo.h"

#include <string>
#include <vector>

// The answer of "getLastWeekRank": last week's ranking and the player's reward.
class GetLastWeekRankCmdOutput : public CmdOutput {
public:
    std::vector<PlayerRankInfo> players;
    int rank = 0;
    std::string rewardType;
    int rewardAmount = 0;
};
