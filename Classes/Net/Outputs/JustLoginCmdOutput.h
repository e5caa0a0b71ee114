#pragma once

#include "Classes/Net/Outputs/CmdOutput.h"

#include <string>

// The session part of the login answer.
class JustLoginCmdOutput : public CmdOutput {
public:
    std::string sessionId;
    std::string userType = "local";
};
