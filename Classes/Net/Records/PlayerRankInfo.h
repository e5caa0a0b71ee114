#pragma once

#include <string>

// One player of a ranking or of the friend list.
struct PlayerRankInfo {
    std::string owner;
    int weekIndex = 0;
    int lastUpdate = 0;
    int weekScore = 0;
    int highestScore = 0;
    std::string ownerName;  // decoded from Base64
    int pet = 1000;         // 1000 = no pet
    int level = 1;
    int isSend = 0;  // non-zero: a heart was already sent to this player
    int pic = 0;     // -1: a photo can be downloaded
};
