/*
 * Forwards each call to the backend AudioEngine::getInstance() returns at that moment. No pointer
 * is cached here, so a backend installed later receives the very next call, and a first call made
 * before any install creates the headless recorder. File names, volumes, ids and loop flags pass
 * through unchanged, which leaves clamping and id checks to the backend.
 */
#include "engine/audio/SimpleAudio.h"

#include "engine/audio/AudioEngine.h"

namespace engine {

void SimpleAudio::preloadBackgroundMusic(const std::string& f) { AudioEngine::getInstance()->preloadBackgroundMusic(f); }
void SimpleAudio::playBackgroundMusic(const std::string& f, bool loop) {
    AudioEngine::getInstance()->playBackgroundMusic(f, loop);
}
void SimpleAudio::stopBackgroundMusic(bool releaseData) { AudioEngine::getInstance()->stopBackgroundMusic(releaseData); }
void SimpleAudio::pauseBackgroundMusic() { AudioEngine::getInstance()->pauseBackgroundMusic(); }
void SimpleAudio::resumeBackgroundMusic() { AudioEngine::getInstance()->resumeBackgroundMusic(); }
// Both the headless and the SDL backend answer false for paused music too, so false does not mean
// the track was stopped.
bool SimpleAudio::isBackgroundMusicPlaying() { return AudioEngine::getInstance()->isBackgroundMusicPlaying(); }
void SimpleAudio::setBackgroundMusicVolume(float v) { AudioEngine::getInstance()->setBackgroundMusicVolume(v); }
float SimpleAudio::getBackgroundMusicVolume() { return AudioEngine::getInstance()->getBackgroundMusicVolume(); }
void SimpleAudio::preloadEffect(const std::string& f) { AudioEngine::getInstance()->preloadEffect(f); }
// The id belongs to the backend installed now; after AudioEngine::install() it no longer names
// this sound.
unsigned int SimpleAudio::playEffect(const std::string& f, bool loop) {
    return AudioEngine::getInstance()->playEffect(f, loop);
}
void SimpleAudio::stopEffect(unsigned int id) { AudioEngine::getInstance()->stopEffect(id); }
void SimpleAudio::stopAllEffects() { AudioEngine::getInstance()->stopAllEffects(); }
void SimpleAudio::pauseAllEffects() { AudioEngine::getInstance()->pauseAllEffects(); }
void SimpleAudio::resumeAllEffects() { AudioEngine::getInstance()->resumeAllEffects(); }
void SimpleAudio::unloadEffect(const std::string& f) { AudioEngine::getInstance()->unloadEffect(f); }
void SimpleAudio::setEffectsVolume(float v) { AudioEngine::getInstance()->setEffectsVolume(v); }
float SimpleAudio::getEffectsVolume() { return AudioEngine::getInstance()->getEffectsVolume(); }

}  // namespace engine
