// Music and effects through SDL2_mixer on SDL's dummy audio driver (no sound card needed), with generated WAV data
// stored under an ".ogg" name as the desktop's stand-in sounds are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "engine/backend/sdl/SdlAudio.h"
#include "engine/platform/FileUtils.h"
#include "tools/assetgen/ImageWriter.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/SoundWriter.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Writes two 200 ms sounds into a temporary folder, points the FileUtils singleton's search path
// at it and opens an SdlAudio that the tests drive by relative file name. Results are judged by
// returned ids, playing state and volumes. The search path is shared by the whole process, so
// TearDown empties it again.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before SdlAudio is constructed below, because SDL picks its driver when
        // audio is opened.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        root = (fs::temp_directory_path() / ("bubble-audio-" + std::to_string(::getpid()))).string();
        for (const char* name : {"Audio/click.ogg", "Audio/music.ogg"}) {
            assetgen::ManifestEntry e;
            e.kind = "sound";
            e.name = name;
            e.attrs["ms"] = "200";
            e.attrs["kind"] = std::string(name).find("music") != std::string::npos ? "music" : "effect";
            std::string error;
            ASSERT_TRUE(assetgen::SoundWriter::write(root, e, &error)) << error;
        }
        FileUtils::getInstance()->setSearchPaths({root});
        audio = std::make_unique<SdlAudio>();
        // A skip leaves out the test body, but TearDown still runs and removes the folder.
        if (!audio->isOpen()) GTEST_SKIP() << "no SDL audio driver here";
    }
    void TearDown() override {
        // The player goes first, while the files it may be using still exist.
        audio.reset();
        FileUtils::getInstance()->setSearchPaths({});
        fs::remove_all(root);
    }

    std::string root;
    std::unique_ptr<SdlAudio> audio;
};

}  // namespace

TEST_F(SdlAudioTest, EffectsPlayAndStopByTheirId) {
    // Two plays of one file must get different ids, so that stopping b can't be mistaken for
    // stopping a. 0 means nothing was played, as with the missing file below.
    unsigned int a = audio->playEffect("Audio/click.ogg");
    unsigned int b = audio->playEffect("Audio/click.ogg", true);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    audio->stopEffect(b);
    audio->stopEffect(b);  // again: harmless
    audio->pauseAllEffects();
    audio->resumeAllEffects();
    audio->stopAllEffects();
    EXPECT_EQ(audio->playEffect("Audio/missing.ogg"), 0u) << "a missing file plays nothing";
    audio->unloadEffect("Audio/click.ogg");
    EXPECT_NE(audio->playEffect("Audio/click.ogg"), 0u) << "an unloaded effect loads again";
}

TEST_F(SdlAudioTest, MusicDecodesByContentAndPausesAndResumes) {
    audio->setBackgroundMusicVolume(0.8f);
    audio->playBackgroundMusic("Audio/music.ogg", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "WAV data under an .ogg name";
    audio->pauseBackgroundMusic();
    // Paused counts as not playing, even though the music can be resumed.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // The volume set before playback must survive play, pause and stop.
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.8f);
    audio->setEffectsVolume(3.0f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f) << "volumes are clamped to 0..1";
}
