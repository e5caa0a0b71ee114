/*
 * Although it uploads, its answer is read as a GetBuffersCmdOutput; the constructor's type and
 * getOutput()'s cast must agree.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/GetBuffersCmdOutput.h"

// Uploads the booster stock.
class UpdateBuffersCmd : public Cmd {
public:
    UpdateBuffersCmd() : Cmd(Cmd::UPDATE_BUFFERS_CMD_NAME, std::make_unique<GetBuffersCmdOutput>()) {}
    GetBuffersCmdOutput* getOutput() const { return static_cast<GetBuffersCmdOutput*>(Cmd::getOutput()); }
};
