/*
 * The constructor creates the GetBuffersCmdOutput that getOutput casts to, so the two types must
 * change together.
 */
#pragma once

#include "Classes/Net/Cmd.h"
#include "Classes/Net/Outputs/GetBuffersCmdOutput.h"

// Asks for the booster stock.
class GetBuffersCmd : public Cmd {
public:
    GetBuffersCmd() : Cmd(Cmd::GET_BUFFERS_CMD_NAME, std::make_unique<GetBuffersCmdOutput>()) {}
    GetBuffersCmdOutput* getOutput() const { return static_cast<GetBuffersCmdOutput*>(Cmd::getOutput()); }
};
