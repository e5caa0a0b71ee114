// Compiled into every program that links the SDL backend in (tests, benchmarks): such a program uses the backend
// it carries and loads no module.
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlBackend.h"

namespace {

engine::AudioEngine* makeAudio() { return new engine::SdlAudio(); }

const bool kLinked = (engine::SdlBackend::setLinked(&engine::SdlBackend::getInstance(), &makeAudio), true);

}  // namespace
