#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/GetPlayerAllInfoCmdOutput.h"

// Asks for the player record with boosters, pets and friends.
class GetPlayerAllInfoCmd : public Cmd {
public:
    GetPlayerAllInfoCmd() : Cmd(Cmd::GET_PLAYER_INFO_CMD_NAME, std::make_unique<GetPlayerAllInfoCmdOutput>()) {}
    GetPlayerAllInfoCmdOutput* getOutput() const { return static_cast<GetPlayerAllInfoCmdOutput*>(Cmd::getOutput()); }
};
