#pragma once

#include "Classes/Net/Outputs/CmdOutput.h"

#include <string>

// The answer of "receiveAllGift": the totals received.
class ReceiveAllGiftCmdOutput : public CmdOutput {
public:
    int money = 0;
    int crystal = 0;
    int honey = 0;
};
