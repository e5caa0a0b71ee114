/*
 * Passes sound requests to the engine's single audio engine, reading the player's switches afresh
 * on each play or resume, while stopping, pausing, preloading and unloading ignore them.
 */
#include "Classes/Sound/AudioUtil.h"

#include "Classes/Player/Player.h"
#include "engine/audio/AudioEngine.h"

namespace {
engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
}  // namespace

void AudioUtil::playMusic(const char* file, bool loop) {
    // The switch only blocks new starts; turning it off does not stop a track that is already
    // playing.
    if (!file || !Player::getInstance()->getMusicEnabled()) return;
    audio()->setBackgroundMusicVolume(0.8f);
    audio()->playBackgroundMusic(file, loop);
}

void AudioUtil::playSound(const char* file) {
    if (!file || !Player::getInstance()->getSoundEnabled()) return;
    audio()->setEffectsVolume(1.0f);
    audio()->playEffect(file, false);
}

void AudioUtil::stopBgm() { audio()->stopBackgroundMusic(); }

void AudioUtil::stopAll() {
    audio()->stopBackgroundMusic();
    audio()->stopAllEffects();
}

void AudioUtil::stopAllEffects() { audio()->stopAllEffects(); }

void AudioUtil::pauseBgm() { audio()->pauseBackgroundMusic(); }

void AudioUtil::resumeBgm() {
    // With music switched off, a paused track stays paused even when a caller asks to resume it.
    if (!Player::getInstance()->getMusicEnabled()) return;
    audio()->resumeBackgroundMusic();
}

void AudioUtil::preLoadSound(const char* file) {
    if (file) audio()->preloadEffect(file);
}

void AudioUtil::unloadSound(const char* file) {
    if (file) audio()->unloadEffect(file);
}

void AudioUtil::preLoadMusic(const char* file) {
    if (file) audio()->preloadBackgroundMusic(file);
}
