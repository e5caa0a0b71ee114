#pragma once

#include "Classes/Net/Outputs/CmdOutput.h"
#include "Classes/Net/Records/BufferInfo.h"

#include <string>
#include <vector>

// The answer of "getBuffers" and "updateBuffers".
class GetBuffersCmdOutput : public CmdOutput {
public:
    std::vector<BufferInfo> buffers;
};
