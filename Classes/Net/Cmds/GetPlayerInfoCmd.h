/*
 * Sends the same command name as GetPlayerAllInfoCmd; the two classes differ in the output type
 * that takes the answer.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/GetPlayerInfoCmdOutput.h"

// Asks for the player record.
class GetPlayerInfoCmd : public Cmd {
public:
    GetPlayerInfoCmd() : Cmd(Cmd::GET_PLAYER_INFO_CMD_NAME, std::make_unique<GetPlayerInfoCmdOutput>()) {}
    GetPlayerInfoCmdOutput* getOutput() const { return static_cast<GetPlayerInfoCmdOutput*>(Cmd::getOutput()); }
};
