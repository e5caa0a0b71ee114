#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/CmdOutput.h"

// Collects a daily quest's reward (absolute balances).
class PickDailyQuestCmd : public Cmd {
public:
    PickDailyQuestCmd() : Cmd(Cmd::PICK_DAILY_QUEST_CMD_NAME, std::make_unique<CmdOutput>()) {}
    CmdOutput* getOutput() const { return static_cast<CmdOutput*>(Cmd::getOutput()); }
};
