/*
 * Imitates an audio backend in memory: each playback, loading or volume call appends a text line
 * to one call log and then updates plain flags, maps and sets. Queries read that state and are not
 * logged. No time passes here, so a started sound counts as playing until it is stopped, even when
 * it does not loop.
 */
#include "engine/backend/headless/HeadlessAudio.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
// Two fixed decimals keep the logged text predictable: a requested volume of 1.5 is clamped to 1
// and logged as "1.00".
std::string volumeText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%.2f", static_cast<double>(v));
    return buf;
}
float clampVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void HeadlessAudio::preloadBackgroundMusic(const std::string& file) { record("preloadBackgroundMusic " + file); }

void HeadlessAudio::playBackgroundMusic(const std::string& file, bool loop) {
    record("playBackgroundMusic " + file + (loop ? " loop" : ""));
    currentMusic = file;
    musicPlaying = true;
    musicPaused = false;
    musicLoop = loop;
}

void HeadlessAudio::stopBackgroundMusic(bool releaseData) {
    record(std::string("stopBackgroundMusic") + (releaseData ? " release" : ""));
    musicPlaying = false;
    musicPaused = false;
    // Without releaseData the name of the stopped track stays readable through getCurrentMusic().
    if (releaseData) currentMusic.clear();
}

void HeadlessAudio::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    // Pausing with no music playing is logged but leaves no pause flag behind.
    if (musicPlaying) musicPaused = true;
}

void HeadlessAudio::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    // Only the pause flag changes, so resuming after a stop does not restart the music.
    musicPaused = false;
}

void HeadlessAudio::setBackgroundMusicVolume(float volume) {
    musicVolume = clampVolume(volume);
    record("setBackgroundMusicVolume " + volumeText(musicVolume));
}

void HeadlessAudio::preloadEffect(const std::string& file) {
    record("preloadEffect " + file);
    loadedEffects.insert(file);
}

unsigned int HeadlessAudio::playEffect(const std::string& file, bool loop) {
    record("playEffect " + file + (loop ? " loop" : ""));
    unsigned int id = nextEffectId++;
    // Unsigned overflow wraps the counter to 0, which is reserved for "nothing played", so it
    // moves on to 1.
    if (nextEffectId == 0) nextEffectId = 1;
    playingEffects[id] = file;
    return id;
}

void HeadlessAudio::stopEffect(unsigned int id) {
    record("stopEffect " + std::to_string(id));
    playingEffects.erase(id);
    pausedEffects.erase(id);
}

void HeadlessAudio::pauseEffect(unsigned int id) {
    record("pauseEffect " + std::to_string(id));
    // Unknown or stopped ids are not added, which keeps pausedEffects a subset of playingEffects.
    if (playingEffects.count(id)) pausedEffects.insert(id);
}

void HeadlessAudio::resumeEffect(unsigned int id) {
    record("resumeEffect " + std::to_string(id));
    pausedEffects.erase(id);
}

void HeadlessAudio::stopAllEffects() {
    record("stopAllEffects");
    playingEffects.clear();
    pausedEffects.clear();
}

void HeadlessAudio::pauseAllEffects() {
    record("pauseAllEffects");
    for (auto& [id, file] : playingEffects) pausedEffects.insert(id);
}

void HeadlessAudio::resumeAllEffects() {
    record("resumeAllEffects");
    pausedEffects.clear();
}

void HeadlessAudio::unloadEffect(const std::string& file) {
    record("unloadEffect " + file);
    loadedEffects.erase(file);
}

void HeadlessAudio::setEffectsVolume(float volume) {
    effectsVolume = clampVolume(volume);
    record("setEffectsVolume " + volumeText(effectsVolume));
}

std::vector<std::string> HeadlessAudio::getCallsNamed(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& line : calls) {
        // The added space forces a match on the whole call name: "playEffect" finds "playEffect
        // a.ogg", while "play" finds nothing. The equality test covers calls logged without
        // arguments, such as "stopAllEffects".
        if (line == name || line.rfind(name + " ", 0) == 0) out.push_back(line);
    }
    return out;
}

std::vector<unsigned int> HeadlessAudio::getPlayingEffects() const {
    std::vector<unsigned int> ids;
    for (const auto& [id, file] : playingEffects) ids.push_back(id);
    return ids;
}

// Calling this with nothing installed creates the headless recorder and returns it; the cast gives
// null for another backend type.
HeadlessAudio* HeadlessAudio::getInstalled() { return dynamic_cast<HeadlessAudio*>(AudioEngine::getInstance()); }

}  // namespace engine
