/*
 * Creates its UpgradePetCmdOutput up front; getOutput()'s unchecked cast relies on the constructor
 * passing exactly that type.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/UpgradePetCmdOutput.h"

// Levels a pet up.
class UpgradePetCmd : public Cmd {
public:
    UpgradePetCmd() : Cmd(Cmd::UPGRADE_PET_CMD_NAME, std::make_unique<UpgradePetCmdOutput>()) {}
    UpgradePetCmdOutput* getOutput() const { return static_cast<UpgradePetCmdOutput*>(Cmd::getOutput()); }
};
