#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/LoginCmdOutput.h"

// Logs the player in; answered by the session, the player record and the activity list.
class LoginCmd : public Cmd {
public:
    LoginCmd() : Cmd(Cmd::LOGIN_CMD_NAME, std::make_unique<LoginCmdOutput>()) {}
    LoginCmdOutput* getOutput() const { return static_cast<LoginCmdOutput*>(Cmd::getOutput()); }
};
