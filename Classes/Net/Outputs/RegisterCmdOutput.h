#pragma once

#include "Classes/Net/Outputs/CmdOutput.h"

#include <string>

// The answer of "register": the new account's id and password, and the Facebook re-bind mark.
class RegisterCmdOutput : public CmdOutput {
public:
    std::string playerId;
    std::string password;
    int isRebind = 0;
};
