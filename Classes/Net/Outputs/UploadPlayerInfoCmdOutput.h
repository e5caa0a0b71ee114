#pragma once

#include "Classes/Net/Outputs/CmdOutput.h"

#include <string>

// The answer of "uploadPlayerInfo": the player's rank and the next player above.
class UploadPlayerInfoCmdOutput : public CmdOutput {
public:
    int ownerRank = 0;
    std::string nextOwnerId;
    std::string nextOwnerName;  // decoded from Base64
    int nextOwnerScore = 0;
    int nextOwnerPic = 0;
};
