/*
 * Turns a sound id into a file name and hands it to AudioUtil. File, length, last play time and
 * count sit in parallel arrays indexed by the id, so all four must keep the same order. Ids above
 * SOUND_LUCKY take the music path, which records the track in _bg for replay and cancel. The other
 * ids are effects, held back by their length.
 */
#include "Classes/Sound/SoundPlayer.h"

#include "Classes/Sound/AudioUtil.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

const char* const SoundPlayer::SOUND_FILES[SOUND_COUNT] = {
    "Audio/btn_click.ogg",
    "Audio/bubble_bubble.ogg",
    "Audio/bubble_change.ogg",
    "Audio/bubble_coindrop1.ogg",
    "Audio/bubble_coindrop2.ogg",
    "Audio/bubble_coindrop3.ogg",
    "Audio/bubble_combo.ogg",
    "Audio/bubble_combo2.ogg",
    "Audio/bubble_combo3.ogg",
    "Audio/bubble_combo4.ogg",
    "Audio/bubble_combo5.ogg",
    "Audio/bubble_luckyline.ogg",
    "Audio/bubble_newline.ogg",
    "Audio/bubble_overline.ogg",
    "Audio/bubble_pop_pet.ogg",
    "Audio/bubble_sheep_appear.ogg",
    "Audio/bubble_slow.ogg",
    "Audio/coin_cost.ogg",
    "Audio/heart_cost.ogg",
    "Audio/summon_open.ogg",
    "Audio/summon_out.ogg",
    "Audio/summon_wait.ogg",
    "Audio/bubble_bear_cheer.ogg",
    "Audio/bubble_bear_cry.ogg",
    "Audio/bubble_bear_doze_1.ogg",
    "Audio/bubble_bear_doze_2.ogg",
    "Audio/bubble_bear_doze_3.ogg",
    "Audio/bubble_bear_hum_1.ogg",
    "Audio/bubble_bear_hum_2.ogg",
    "Audio/bubble_good.ogg",
    "Audio/bubble_great.ogg",
    "Audio/bubble_mission.ogg",
    "Audio/bubble_mission_clear.ogg",
    "Audio/bubble_nice.ogg",
    "Audio/bubble_pop_lighting.ogg",
    "Audio/bubble_pop_magic.ogg",
    "Audio/bubble_pop_rocket.ogg",
    "Audio/bubble_pop_vortex.ogg",
    "Audio/bubble_retry.ogg",
    "Audio/bubble_sheep_click.ogg",
    "Audio/game_game_over.ogg",
    "Audio/game_levelup.ogg",
    "Audio/game_rank_top.ogg",
    "Audio/game_rank_up.ogg",
    "Audio/game_ready_go.ogg",
    "Audio/game_resule_max.ogg",
    "Audio/game_result.ogg",
    "Audio/game_result_coin.ogg",
    "Audio/ladder_alert.ogg",
    "Audio/ladder_resulr_5.ogg",
    "Audio/ladder_result.ogg",
    "Audio/ladder_result_1.5.ogg",
    "Audio/ladder_result_2.ogg",
    "Audio/ladder_result_3.ogg",
    "Audio/ladder_start.ogg",
    "Audio/summon_result.ogg",
    "Audio/pet_levelup.ogg",
    "Audio/pet_levelup.ogg",
    "Audio/bubble_bounce.ogg",
    "Audio/bubble_last_bonus.ogg",
    "Audio/bubble_lucky.ogg",
    "Audio/bubble_bg_ui.ogg",
    "Audio/bubble_bg_scene_ice.ogg",
    "Audio/bubble_bg_scene_forest.ogg",
    "Audio/bubble_bg_scene_desert.ogg",
    "Audio/bubble_fire.ogg",
};

// Milliseconds, compared with nowMillis() in play. An entry of 1 holds back a repeat for only one
// millisecond.
const int64_t SoundPlayer::SOUND_LEN[SOUND_COUNT] = {
    200,  200,  250,  700,  1000, 1000, 500,  600,  650,  650,  1,    450,  300,  1650, 800,  1550, 700,
    1000, 1950, 400,  1200, 1300, 1200, 2900, 1500, 1900, 1450, 3700, 3500, 1700, 1850, 1000, 1300, 1500,
    1950, 2050, 1450, 2600, 1850, 1250, 2000, 2600, 3600, 2200, 2050, 1800, 2950, 1900, 1000, 2250, 1800,
    2050, 2200, 2250, 4800, 2650, 2300, 2350, 1,    1600, 6000, 32050, 29600, 39700, 27500, 12400,
};

int64_t SoundPlayer::LAST_PLAY[SOUND_COUNT] = {};
int SoundPlayer::SOUND_LOOP[SOUND_COUNT] = {};
// Stays set after the music stops, which lets repalyBGMusic start the same track again.
int SoundPlayer::_bg = SOUND_NONE;

int64_t SoundPlayer::nowMillis() { return engine::Clock::get().nowMicros() / 1000; }

void SoundPlayer::resetState() {
    for (int i = 0; i < SOUND_COUNT; ++i) {
        LAST_PLAY[i] = 0;
        SOUND_LOOP[i] = 0;
    }
    _bg = SOUND_NONE;
}

void SoundPlayer::play(int id, int count, long long delayMs) {
    if (id == SOUND_NONE) return;
    if (!isValid(id)) {
        engine::log("SoundPlayer::play: unknown sound id %d", id);
        return;
    }
    const int64_t now = nowMillis();
    // A refused call changes nothing. With length 200 and an effect played at 10000, calls up to
    // 10199 are dropped and 10200 is accepted.
    if (now - LAST_PLAY[id] < SOUND_LEN[id]) return;
    // Back-dated by the length so that, with no delay, the second test below passes: length 200 at
    // 10000 stores 9800, and a difference of 200 is not below 200. A delay of 300 stores 10100, so
    // an effect's call ends at that test and later calls are refused until 10300.
    LAST_PLAY[id] = now + delayMs - SOUND_LEN[id];
    SOUND_LOOP[id] = count;
    if (SOUND_LOOP[id] <= 0) return;
    // Music keeps the back-dated time, so without a delay the same track can be started again at
    // once.
    if (isMusic(id)) {
        --SOUND_LOOP[id];
        _bg = id;
        // A count of 1 asks for looping; a higher count plays without it.
        AudioUtil::playMusic(SOUND_FILES[id], count == 1);
        return;
    }
    if (now - LAST_PLAY[id] < SOUND_LEN[id]) return;
    --SOUND_LOOP[id];
    LAST_PLAY[id] = now;
    AudioUtil::playSound(SOUND_FILES[id]);
}

void SoundPlayer::cancel(int id) {
    if (!isValid(id)) return;
    if (isMusic(id)) {
        // Cancelling a track that is not the current one must not silence the current one.
        if (id != _bg) return;
        SOUND_LOOP[id] = 0;
        AudioUtil::stopBgm();
        return;
    }
    // An effect that is already sounding is left to finish.
    SOUND_LOOP[id] = 0;
}

void SoundPlayer::preloadAll() {
    for (int id = 0; id < SOUND_COUNT; ++id) {
        if (isMusic(id)) AudioUtil::preLoadMusic(SOUND_FILES[id]);
        else AudioUtil::preLoadSound(SOUND_FILES[id]);
    }
}

void SoundPlayer::unloadAll() {
    // SOUND_LUCKY is the last id that isMusic counts as an effect, so preloaded music is not
    // unloaded here.
    for (int id = 0; id <= SOUND_LUCKY; ++id) AudioUtil::unloadSound(SOUND_FILES[id]);
}

void SoundPlayer::pauseBGMusic() { AudioUtil::pauseBgm(); }
void SoundPlayer::resumeBgm() { AudioUtil::resumeBgm(); }
void SoundPlayer::stopBGMusic() { AudioUtil::stopBgm(); }
// Before any music has been requested _bg is SOUND_NONE, and play returns at once.
void SoundPlayer::repalyBGMusic() { play(_bg, 1, 0); }
void SoundPlayer::stopAllEffects() { AudioUtil::stopAllEffects(); }
void SoundPlayer::stopAllSounds() { AudioUtil::stopAll(); }
void SoundPlayer::playSoundByName(const char* fileName) { AudioUtil::playSound(fileName); }
