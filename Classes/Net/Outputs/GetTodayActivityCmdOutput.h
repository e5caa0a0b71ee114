#pragma once

#include "Classes/Net/Outputs/CmdOutput.h"
#include "Classes/Net/Records/ActivityInfo.h"

#include <string>
#include <vector>

// The activity list of the login answer.
class GetTodayActivityCmdOutput : public CmdOutput {
public:
    std::vector<ActivityInfo> activities;
};
