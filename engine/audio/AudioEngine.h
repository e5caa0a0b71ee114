#pragma once

#include <memory>
#include <string>

namespace engine {

// Music and sound effects. A backend implements this interface and is installed once; the headless recorder
// serves when none was installed. One background music track at a time; effects are identified by the id
// playEffect returns (0 = nothing played).
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop = false) = 0;
    virtual void stopBackgroundMusic(bool releaseData = false) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;

    virtual void preloadEffect(const std::string& file) = 0;
    virtual unsigned int playEffect(const std::string& file, bool loop = false) = 0;
    virtual void stopEffect(unsigned int id) = 0;
    virtual void pauseEffect(unsigned int id) = 0;
    virtual void resumeEffect(unsigned int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void unloadEffect(const std::string& file) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;

    // The installed backend (a HeadlessAudio recorder until one is installed).
    static AudioEngine* getInstance();
    // Replaces the backend; null restores the headless recorder. Main thread only.
    static void install(std::unique_ptr<AudioEngine> engine);
};

}  // namespace engine
