/*
 * Callers get the answer as a GetTodayActivityCmdOutput without casting, since the constructor
 * creates exactly that type.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/GetTodayActivityCmdOutput.h"

// Asks for today's activities.
class GetTodayActivityCmd : public Cmd {
public:
    GetTodayActivityCmd() : Cmd(Cmd::GET_TODAY_ACTIVITY_CMD_NAME, std::make_unique<GetTodayActivityCmdOutput>()) {}
    GetTodayActivityCmdOutput* getOutput() const { return static_cast<GetTodayActivityCmdOutput*>(Cmd::getOutput()); }
};
