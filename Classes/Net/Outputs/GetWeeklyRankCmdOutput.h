#pragma once

#include "Classes/Net/Outputs/CmdOutput.h"
#include "Classes/Net/Records/PlayerRankInfo.h"

#include <string>
#include <vector>

// The answer of "getWeeklyRank": the friends' weekly ranking and the mailbox counts.
class GetWeeklyRankCmdOutput : public CmdOutput {
public:
    std::vector<PlayerRankInfo> players;
    int msgNum = 0;
    int giftNum = 0;
    bool showLastWeek = false;
    // Server clock of the answer, applied to TimeUtils on the frame loop.
    bool hasTimes = false;
    int timeNow = 0;
    int timeNext = 0;
};
