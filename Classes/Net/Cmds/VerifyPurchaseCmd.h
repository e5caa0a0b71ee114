#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/VerifyPurchaseCmdOutput.h"

// Has the server verify a store purchase and credit its diamonds.
class VerifyPurchaseCmd : public Cmd {
public:
    VerifyPurchaseCmd() : Cmd(Cmd::VERIFY_PRUCHASE_CMD_NAME, std::make_unique<VerifyPurchaseCmdOutput>()) {}
    VerifyPurchaseCmdOutput* getOutput() const { return static_cast<VerifyPurchaseCmdOutput*>(Cmd::getOutput()); }
};
