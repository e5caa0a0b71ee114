/*
 * Carries the messages of one answer next to the inherited error pair.
 */
#pragma once

#include "Classes/Net/Outputs/CmdOutput.h"
#include "Classes/Net/Records/MessageInfo.h"

#include <string>
#include <vector>

// The answer of "getMessage".
class GetMessageCmdOutput : public CmdOutput {
public:
    std::vector<MessageInfo> messages;
};
