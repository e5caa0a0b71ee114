#pragma once

#include "Classes/Net/Outputs/CmdOutput.h"

#include <string>

// The answer of "verifyPurchase": the verified purchase and the new crystal total.
class VerifyPurchaseCmdOutput : public CmdOutput {
public:
    int state = 0;  // the errno when non-zero, 1 when "PurchaseData" has members, else 0
    std::string productId;
    int crystal = 0;
    int price = 0;
    std::string token;
};
