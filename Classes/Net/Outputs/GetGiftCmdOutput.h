/*
 * Carries the gifts of one answer beside the inherited error pair.
 */
#pragma once

#include "Classes/Net/Outputs/CmdOutput.h"
#include "Classes/Net/Records/GiftInfo.h"

#include <string>
#include <vector>

// The answer of "getGift".
class GetGiftCmdOutput : public CmdOutput {
public:
    std::vector<GiftInfo> gifts;
};
