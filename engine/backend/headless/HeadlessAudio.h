#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

// The audio backend without sound: keeps the state a real backend would (music playing or paused, volumes,
// playing effects) and records every call as one text line, e.g. "playEffect Audio/btn_click.ogg", for tests.
class HeadlessAudio : public AudioEngine {
public:
    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop = false) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicPlaying && !musicPaused; }
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume; }

    void preloadEffect(const std::string& file) override;
    unsigned int playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned int id) override;
    void pauseEffect(unsigned int id) override;
    void resumeEffect(unsigned int id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void unloadEffect(const std::string& file) override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume; }

    // Every call so far, one line each, in order.
    const std::vector<std::string>& getCalls() const { return calls; }
    void clearCalls() { calls.clear(); }
    // Lines that start with the given call name ("playEffect", ...).
    std::vector<std::string> getCallsNamed(const std::string& name) const;

    const std::string& getCurrentMusic() const { return currentMusic; }
    bool getIsMusicLooping() const { return musicLoop; }
    // Ids of effects started and not stopped.
    std::vector<unsigned int> getPlayingEffects() const;
    bool isEffectPaused(unsigned int id) const { return pausedEffects.count(id) != 0; }
    bool isEffectLoaded(const std::string& file) const { return loadedEffects.count(file) != 0; }

    // The installed backend when it is a HeadlessAudio, else null.
    static HeadlessAudio* getInstalled();

private:
    void record(const std::string& line) { calls.push_back(line); }

    std::vector<std::string> calls;
    std::string currentMusic;
    bool musicPlaying = false;
    bool musicPaused = false;
    bool musicLoop = false;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    unsigned int nextEffectId = 1;
    std::map<unsigned int, std::string> playingEffects;
    std::set<unsigned int> pausedEffects;
    std::set<std::string> loadedEffects;
};

}  // namespace engine
