#pragma once

// Thin layer over the engine's audio engine that honours the player's sound and music switches.
class AudioUtil {
public:
    // Plays background music at volume 0.8, only while music is enabled.
    static void playMusic(const char* file, bool loop);
    // Plays an effect once at volume 1.0, only while sound is enabled.
    static void playSound(const char* file);
    static void stopBgm();
    static void stopAll();
    static void stopAllEffects();
    static void pauseBgm();
    // Resumes the background music only while music is enabled.
    static void resumeBgm();
    static void preLoadSound(const char* file);
    static void unloadSound(const char* file);
    static void preLoadMusic(const char* file);
};
