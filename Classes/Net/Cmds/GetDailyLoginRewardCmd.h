/*
 * The cast in getOutput is unchecked and relies on the constructor having given the base class a
 * GetDailyLoginRewardCmdOutput.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/GetDailyLoginRewardCmdOutput.h"

// Collects the daily login bonus.
class GetDailyLoginRewardCmd : public Cmd {
public:
    GetDailyLoginRewardCmd() : Cmd(Cmd::GET_DAILY_LOGIN_REWARD_CMD_NAME, std::make_unique<GetDailyLoginRewardCmdOutput>()) {}
    GetDailyLoginRewardCmdOutput* getOutput() const { return static_cast<GetDailyLoginRewardCmdOutput*>(Cmd::getOutput()); }
};
