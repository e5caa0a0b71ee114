/*
 * The constructor fixes the output type as GetPetsCmdOutput, and the static_cast in getOutput
 * depends on it.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/GetPetsCmdOutput.h"

// Asks for the player's pets.
class GetPetsCmd : public Cmd {
public:
    GetPetsCmd() : Cmd(Cmd::GET_PETS_CMD_NAME, std::make_unique<GetPetsCmdOutput>()) {}
    GetPetsCmdOutput* getOutput() const { return static_cast<GetPetsCmdOutput*>(Cmd::getOutput()); }
};
