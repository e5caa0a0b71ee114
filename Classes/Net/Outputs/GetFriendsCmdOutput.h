#pragma once

#include "Classes/Net/Outputs/CmdOutput.h"
#include "Classes/Net/Records/PlayerRankInfo.h"

#include <string>
#include <vector>

// The answer of "getFriends" and "getUnregisterFriends".
class GetFriendsCmdOutput : public CmdOutput {
public:
    std::vector<PlayerRankInfo> friends;
};
