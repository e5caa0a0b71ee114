#pragma once

#include "Classes/Net/Outputs/CmdOutput.h"
#include "Classes/Net/Outputs/GetPlayerInfoCmdOutput.h"
#include "Classes/Net/Outputs/GetTodayActivityCmdOutput.h"
#include "Classes/Net/Outputs/JustLoginCmdOutput.h"

// The answer of "login", made of up to three results: the session, the player record and the activity list.
// The output's own error pair is the one of the "login" result (-1 when that result is missing).
class LoginCmdOutput : public CmdOutput {
public:
    JustLoginCmdOutput session;
    GetPlayerInfoCmdOutput playerInfo;
    GetTodayActivityCmdOutput activity;
};
