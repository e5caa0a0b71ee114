/*
 * Binds the command name to a GetWeeklyRankCmdOutput, and getOutput may cast to it only for that
 * reason.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/GetWeeklyRankCmdOutput.h"

// Asks for the friends' weekly ranking.
class GetWeeklyRankCmd : public Cmd {
public:
    GetWeeklyRankCmd() : Cmd(Cmd::GET_WEEKLY_RANK_CMD_NAME, std::make_unique<GetWeeklyRankCmdOutput>()) {}
    GetWeeklyRankCmdOutput* getOutput() const { return static_cast<GetWeeklyRankCmdOutput*>(Cmd::getOutput()); }
};
