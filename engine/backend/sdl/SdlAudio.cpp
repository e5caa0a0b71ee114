/*
 * Plays sound through SDL_mixer, with one cache of decoded effects and one of opened music, both
 * keyed by the requested file name. A play call looks the file up, loads it on first use and
 * starts it; effects also get an id that ties a channel to one particular play. The open flag
 * guards the mixer calls, and volumes are remembered even without a device. Cached pointers are
 * owned here and freed on unload, release or destruction.
 */
#include "engine/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64; out-of-range input is clamped first.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// An id packs the channel (low 8 bits) and a play counter.
unsigned int makeId(int channel, unsigned int play) { return (play << 8) | static_cast<unsigned int>(channel & 0xff); }

}  // namespace

SdlAudio::SdlAudio() {
    if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("SdlAudio: no audio: %s", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("SdlAudio: cannot open the audio device: %s", Mix_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    // Channels 0 to 31 fit in the low 8 bits of an effect id.
    Mix_AllocateChannels(32);
    // Set last, so each early return above leaves the object closed.
    open = true;
}

SdlAudio::~SdlAudio() {
    if (!open) return;
    // Playback stops before the chunks and music are freed, and both are freed before the mixer
    // closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, chunk] : chunks) Mix_FreeChunk(chunk);
    for (auto& [name, m] : music) Mix_FreeMusic(m);
    Mix_CloseAudio();
    Mix_Quit();
}

Mix_Chunk* SdlAudio::chunkFor(const std::string& file) {
    auto it = chunks.find(file);
    if (it != chunks.end()) return it->second;
    std::vector<unsigned char> data = FileUtils::getInstance()->getFileData(FileUtils::getInstance()->fullPathForFilename(file));
    Mix_Chunk* chunk = nullptr;
    if (data.empty()) {
        log("SdlAudio: cannot find %s", file.c_str());
    } else {
        // The mixer decodes the whole sound into the chunk, so data may go out of scope
        // afterwards. The final 1 makes it close the stream itself.
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1);
        if (!chunk) log("SdlAudio: cannot decode %s: %s", file.c_str(), Mix_GetError());
    }
    chunks[file] = chunk;  // a failure is remembered so it is logged once
    return chunk;
}

Mix_Music* SdlAudio::musicFor(const std::string& file) {
    auto it = music.find(file);
    if (it != music.end()) return it->second;
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    Mix_Music* m = nullptr;
    if (path.empty() || !FileUtils::getInstance()->isFileExist(path)) log("SdlAudio: cannot find %s", file.c_str());
    // Loading from a stream makes the mixer detect the format by content, not by the file's extension.
    else if (!(m = Mix_LoadMUS_RW(SDL_RWFromFile(path.c_str(), "rb"), 1)))
        log("SdlAudio: cannot decode %s: %s", file.c_str(), Mix_GetError());
    // A failed load is stored as null, so repeated requests return without opening the file again.
    music[file] = m;
    return m;
}

void SdlAudio::preloadBackgroundMusic(const std::string& file) {
    if (open) musicFor(file);
}

void SdlAudio::playBackgroundMusic(const std::string& file, bool loop) {
    if (!open) return;
    Mix_Music* m = musicFor(file);
    if (!m) return;
    // Reached only after a successful load: a bad file leaves the current track and its name
    // untouched.
    currentMusic = file;
    Mix_VolumeMusic(mixVolume(musicVolume));
    // For music 1 means play once, whereas Mix_PlayChannel counts extra repeats and takes 0 for
    // that.
    Mix_PlayMusic(m, loop ? -1 : 1);
}

void SdlAudio::stopBackgroundMusic(bool releaseData) {
    if (!open) return;
    Mix_HaltMusic();
    if (releaseData && !currentMusic.empty()) {
        auto it = music.find(currentMusic);
        if (it != music.end()) {
            if (it->second) Mix_FreeMusic(it->second);
            music.erase(it);
        }
    }
    currentMusic.clear();
}

void SdlAudio::pauseBackgroundMusic() {
    if (open) Mix_PauseMusic();
}

void SdlAudio::resumeBackgroundMusic() {
    if (open) Mix_ResumeMusic();
}

bool SdlAudio::isBackgroundMusicPlaying() const { return open && Mix_PlayingMusic() && !Mix_PausedMusic(); }

void SdlAudio::setBackgroundMusicVolume(float volume) {
    musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (open) Mix_VolumeMusic(mixVolume(musicVolume));
}

void SdlAudio::preloadEffect(const std::string& file) {
    if (open) chunkFor(file);
}

unsigned int SdlAudio::playEffect(const std::string& file, bool loop) {
    if (!open) return 0;
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) return 0;
    // Channel -1 asks for a free one; when all are busy the call fails and the effect is dropped
    // with id 0.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return 0;
    Mix_Volume(channel, mixVolume(effectsVolume));
    unsigned int id = makeId(channel, nextPlay++);
    // The counter keeps to the 24 bits above the channel and skips 0, so no id is ever 0.
    if (nextPlay > 0xffffff) nextPlay = 1;
    channelPlays[channel] = id;
    return id;
}

// Play 3 on channel 5 has id 3 * 256 + 5 = 773. If play 9 later takes channel 5, the map holds
// 2309, so 773 no longer matches and gives -1.
int SdlAudio::channelOf(unsigned int id) const {
    if (id == 0) return -1;
    int channel = static_cast<int>(id & 0xff);
    auto it = channelPlays.find(channel);
    return it != channelPlays.end() && it->second == id ? channel : -1;
}

void SdlAudio::stopEffect(unsigned int id) {
    int channel = channelOf(id);
    if (open && channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudio::pauseEffect(unsigned int id) {
    int channel = channelOf(id);
    if (open && channel >= 0) Mix_Pause(channel);
}

void SdlAudio::resumeEffect(unsigned int id) {
    int channel = channelOf(id);
    if (open && channel >= 0) Mix_Resume(channel);
}

void SdlAudio::stopAllEffects() {
    if (open) Mix_HaltChannel(-1);
}

void SdlAudio::pauseAllEffects() {
    if (open) Mix_Pause(-1);
}

void SdlAudio::resumeAllEffects() {
    if (open) Mix_Resume(-1);
}

void SdlAudio::unloadEffect(const std::string& file) {
    auto it = chunks.find(file);
    if (it == chunks.end()) return;
    if (it->second) {
        // A chunk must not be freed while a channel plays it.
        for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
            if (Mix_GetChunk(c) == it->second) Mix_HaltChannel(c);
        Mix_FreeChunk(it->second);
    }
    // Erasing a remembered failure as well lets the next request try the file again.
    chunks.erase(it);
}

void SdlAudio::setEffectsVolume(float volume) {
    effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    // Channel -1 changes all channels at once; playEffect applies the stored value to later
    // sounds.
    if (open) Mix_Volume(-1, mixVolume(effectsVolume));
}

}  // namespace engine
