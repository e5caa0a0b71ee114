#pragma once

#include "Classes/Net/Outputs/CmdOutput.h"

#include <string>

// The answer of "bindFacebook": the account's id and password, and the Facebook re-bind mark.
class BindFacebookCmdOutput : public CmdOutput {
public:
    std::string playerId;
    std::string password;
    int isRebind = 0;
};
