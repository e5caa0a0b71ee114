/*
 * The output created in the constructor must stay a GetLastWeekRankCmdOutput, because getOutput
 * casts to that type without checking.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/GetLastWeekRankCmdOutput.h"

// Asks for last week's ranking and reward.
class GetLastWeekRankCmd : public Cmd {
public:
    GetLastWeekRankCmd() : Cmd(Cmd::GET_LAST_WEEK_RANK_CMD_NAME, std::make_unique<GetLastWeekRankCmdOutput>()) {}
    GetLastWeekRankCmdOutput* getOutput() const { return static_cast<GetLastWeekRankCmdOutput*>(Cmd::getOutput()); }
};
