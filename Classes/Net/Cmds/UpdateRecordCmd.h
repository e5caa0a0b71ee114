/*
 * Ties the record upload's command name to a plain CmdOutput, with no answer type of its own.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/CmdOutput.h"

// Uploads a round's record.
class UpdateRecordCmd : public Cmd {
public:
    UpdateRecordCmd() : Cmd(Cmd::UPDATE_RECORD_CMD_NAME, std::make_unique<CmdOutput>()) {}
    CmdOutput* getOutput() const { return static_cast<CmdOutput*>(Cmd::getOutput()); }
};
