/*
 * Creates a BindFacebookCmdOutput for the base class to hold, which is what makes the unchecked
 * cast in getOutput valid.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/BindFacebookCmdOutput.h"

// Binds the account to a Facebook login.
class BindFacebookCmd : public Cmd {
public:
    BindFacebookCmd() : Cmd(Cmd::BIND_FACEBOOK_CMD_NAME, std::make_unique<BindFacebookCmdOutput>()) {}
    BindFacebookCmdOutput* getOutput() const { return static_cast<BindFacebookCmdOutput*>(Cmd::getOutput()); }
};
