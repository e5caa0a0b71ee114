/*
 * Gives callers the AudioEngine operations without holding a backend pointer; it has no state of
 * its own. Pausing or resuming one single effect goes through AudioEngine itself.
 */
#pragma once

#include <string>

namespace engine {

// Static shortcuts to the installed AudioEngine for code that plays sounds by file name.
class SimpleAudio {
public:
    static void preloadBackgroundMusic(const std::string& file);
    // Default arguments bind to the class named in the call, so keep these equal to AudioEngine's.
    static void playBackgroundMusic(const std::string& file, bool loop = false);
    static void stopBackgroundMusic(bool releaseData = false);
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    static bool isBackgroundMusicPlaying();
    static void setBackgroundMusicVolume(float volume);
    static float getBackgroundMusicVolume();
    static void preloadEffect(const std::string& file);
    // Keep the id to stop this sound later; 0 means nothing played.
    static unsigned int playEffect(const std::string& file, bool loop = false);
    static void stopEffect(unsigned int id);
    static void stopAllEffects();
    static void pauseAllEffects();
    static void resumeAllEffects();
    static void unloadEffect(const std::string& file);
    static void setEffectsVolume(float volume);
    static float getEffectsVolume();
};

}  // namespace engine
