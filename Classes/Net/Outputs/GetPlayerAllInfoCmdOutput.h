#pragma once

#include "Classes/Net/Outputs/CmdOutput.h"
#include "Classes/Net/Outputs/GetPlayerInfoCmdOutput.h"
#include "Classes/Net/Records/BufferInfo.h"
#include "Classes/Net/Records/PetInfo.h"
#include "Classes/Net/Records/PlayerRankInfo.h"

#include <vector>

// The answer of a "getPlayerInfo" asked for the whole account: the player record plus boosters, pets and friends.
// The output's own error pair is the one of the "getPlayerInfo" result (-1 when it is missing).
class GetPlayerAllInfoCmdOutput : public CmdOutput {
public:
    GetPlayerInfoCmdOutput playerInfo;
    std::vector<BufferInfo> buffers;
    std::vector<PetInfo> pets;
    std::vector<PlayerRankInfo> friends;
};
