#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/backend/sdl/SdlBackend.h"

// Finds and loads the SDL backend's modules the first time the program needs them: "libbubble_sdl.so" (window and
// drawing, with SDL2) for a window or a picture, "libbubble_sdl_audio.so" (sound, with SDL2_mixer) for a window;
// headless runs load neither, nor SDL. The modules are looked up only in fixed places relative to the program's own
// file (never a search path): beside the program (the build tree), then in the install layout ("../lib/bubble").
// A program that links the backend in (tests, benchmarks) uses that one.
class SdlModule {
public:
    static constexpr const char* FILE_NAME = "libbubble_sdl.so";
    static constexpr const char* AUDIO_FILE_NAME = "libbubble_sdl_audio.so";

    // The backend, loaded once and kept for the life of the process; null with the reason (what to build or
    // install) in why.
    static engine::SdlBackend* load(std::string& why);
    // A new SDL2_mixer audio engine; null with the reason in why.
    static std::unique_ptr<engine::AudioEngine> openAudio(std::string& why);

    // Where a module is looked for, in order, for a program in programDir.
    static std::vector<std::string> candidatePaths(const std::string& programDir, const std::string& fileName);
};
