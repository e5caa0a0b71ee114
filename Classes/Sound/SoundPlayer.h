#pragma once

#include <cstdint>

#include "Classes/Sound/SoundID.h"

// Plays the game's sounds by number. An effect is never restarted while it is still playing; the bookkeeping is
// kept even when the player's switches silence the sound. Ids outside the table are ignored.
class SoundPlayer {
public:
    static void play(int id, int count, long long delayMs);
    static void cancel(int id);
    static void preloadAll();
    static void unloadAll();
    static void pauseBGMusic();
    static void resumeBgm();
    static void stopBGMusic();
    static void repalyBGMusic();
    static void stopAllEffects();
    static void stopAllSounds();
    static void playSoundByName(const char* fileName);

    // Clears the play times, owed plays and current music (process start state).
    static void resetState();

    static const char* const SOUND_FILES[SOUND_COUNT];
    static const int64_t SOUND_LEN[SOUND_COUNT];
    static int64_t LAST_PLAY[SOUND_COUNT];
    static int SOUND_LOOP[SOUND_COUNT];
    static int _bg;

private:
    static bool isMusic(int id) { return id > SOUND_LUCKY; }
    static bool isValid(int id) { return id >= 0 && id < SOUND_COUNT; }
    static int64_t nowMillis();
};
