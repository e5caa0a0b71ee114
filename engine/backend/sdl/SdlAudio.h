#pragma once

#include <map>
#include <string>

#include "engine/audio/AudioEngine.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace engine {

// Music and effects through SDL2_mixer. Files are found through FileUtils and decoded by content (WAV, OGG, ...).
// Each playing effect holds a mixer channel; playEffect's id names the channel and its play, so a stale id never
// stops a later sound on the same channel.
class SdlAudio : public AudioEngine {
public:
    // Opens the audio device; isOpen() tells whether it worked (without a device every call is a no-op).
    SdlAudio();
    ~SdlAudio() override;

    bool isOpen() const { return open; }

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop = false) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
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

private:
    Mix_Chunk* chunkFor(const std::string& file);
    Mix_Music* musicFor(const std::string& file);
    int channelOf(unsigned int id) const;

    bool open = false;
    std::map<std::string, Mix_Chunk*> chunks;
    std::map<std::string, Mix_Music*> music;
    std::string currentMusic;
    std::map<int, unsigned int> channelPlays;  // channel -> id of the play that holds it
    unsigned int nextPlay = 1;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
};

}  // namespace engine
