#pragma once

#include <string>

// One entry of the "activity" list of the login answer.
struct ActivityInfo {
    int type = 2000;
    int amount = 0;
    int startTime = 0;
    int endTime = 0;
    std::string name;
    std::string description;
};
