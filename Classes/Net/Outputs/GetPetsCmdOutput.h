/*
 * Carries the pets of one answer beside the inherited error pair.
 */
#pragma once

#include "Classes/Net/Outputs/CmdOutput.h"
#include "Classes/Net/Records/PetInfo.h"

#include <string>
#include <vector>

// The answer of "getPets".
class GetPetsCmdOutput : public CmdOutput {
public:
    std::vector<PetInfo> pets;
};
