/*
 * Gives the after-round upload its own UploadPlayerInfoCmdOutput; the unchecked cast in
 * getOutput() holds only while the constructor creates that type.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/UploadPlayerInfoCmdOutput.h"

// Uploads the profile's results after a round.
class UploadPlayerInfoCmd : public Cmd {
public:
    UploadPlayerInfoCmd() : Cmd(Cmd::UPLOAD_PLAYER_INFO_CMD_NAME, std::make_unique<UploadPlayerInfoCmdOutput>()) {}
    UploadPlayerInfoCmdOutput* getOutput() const { return static_cast<UploadPlayerInfoCmdOutput*>(Cmd::getOutput()); }
};
