/*
 * Ties the full-profile upload to a plain CmdOutput, whereas UploadPlayerInfoCmd has an answer
 * type of its own.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/CmdOutput.h"

// Uploads the whole profile.
class UploadPlayerAllInfoCmd : public Cmd {
public:
    UploadPlayerAllInfoCmd() : Cmd(Cmd::UPLOAD_PLAYER_ALL_INFO_CMD_NAME, std::make_unique<CmdOutput>()) {}
    CmdOutput* getOutput() const { return static_cast<CmdOutput*>(Cmd::getOutput()); }
};
