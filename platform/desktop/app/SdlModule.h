#pragma once

#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"

// Finds and loads the SDL backend module ("libbubble_sdl.so") the first time the program opens a window or renders a
// picture; headless runs never load it, nor SDL. The module is looked up only in fixed places relative to the
// program's own file (never a search path): beside the program (the build tree) and in the install layout
// ("../lib/bubble"). A program that links the backend in (tests, benchmarks) uses that one.
class SdlModule {
public:
    static constexpr const char* FILE_NAME = "libbubble_sdl.so";

    // The backend, loaded once and kept for the life of the process; null with the reason (what to build or
    // install) in why.
    static engine::SdlBackend* load(std::string& why);

    // Where the module is looked for, in order, for a program in programDir.
    static std::vector<std::string> candidatePaths(const std::string& programDir);
};
