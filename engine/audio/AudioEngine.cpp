/*
 * Keeps one process-wide backend slot, filled with a HeadlessAudio the first time it is asked for
 * while empty.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/backend/headless/HeadlessAudio.h"

namespace engine {

namespace {
std::unique_ptr<AudioEngine>& installed() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}
}  // namespace

AudioEngine* AudioEngine::getInstance() {
    auto& e = installed();
    if (!e) e = std::make_unique<HeadlessAudio>();
    return e.get();
}

// The move assignment destroys the previous backend at once, so pointers taken earlier from
// getInstance() dangle.
void AudioEngine::install(std::unique_ptr<AudioEngine> engine) { installed() = std::move(engine); }

}  // namespace engine
