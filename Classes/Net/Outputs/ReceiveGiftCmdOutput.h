#pragma once

#include "Classes/Net/Outputs/CmdOutput.h"

#include <string>

// The answer of "receiveGift": what the accepted gift brings.
class ReceiveGiftCmdOutput : public CmdOutput {
public:
    std::string giftType;
    int amount = 0;
};
