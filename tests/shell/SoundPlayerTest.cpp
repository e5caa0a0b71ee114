/*
 * Checks which audio calls the sound player makes for its table of sounds. Ids 0 to 60 are effects
 * and 61 to 65 are music, and the two kinds follow different rules for repeats, switches and
 * cancelling. The headless audio records each call as text, so a test plays something, compares
 * the recorded text and clears it. The clock is moved by hand, and the player's static arrays can
 * be read directly.
 */
#include <string>
#include <vector>

#include "Classes/Player/Player.h"
#include "ShellFixture.h"

namespace {

using Calls = std::vector<std::string>;

class SoundPlayerTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Clears what the setup itself may have recorded, so a test sees its own calls only.
        audio()->clearCalls();
    }
    Calls played() {
        Calls out;
        // The prefix "play" matches both effects and music but not preload, stop or resume calls.
        // The whole record is then cleared, so each check covers just the calls since the one
        // before.
        for (const std::string& c : audio()->getCalls())
            if (c.rfind("play", 0) == 0) out.push_back(c);
        audio()->clearCalls();
        return out;
    }
};

TEST_F(SoundPlayerTest, TableHasEveryIdWithItsLength) {
    EXPECT_STREQ("Audio/btn_click.ogg", SoundPlayer::SOUND_FILES[0]);
    EXPECT_EQ(200, SoundPlayer::SOUND_LEN[0]);
    EXPECT_STREQ("Audio/bubble_lucky.ogg", SoundPlayer::SOUND_FILES[60]);
    EXPECT_EQ(6000, SoundPlayer::SOUND_LEN[60]);
    EXPECT_STREQ("Audio/bubble_bg_ui.ogg", SoundPlayer::SOUND_FILES[61]);
    EXPECT_EQ(32050, SoundPlayer::SOUND_LEN[61]);
    EXPECT_STREQ("Audio/bubble_fire.ogg", SoundPlayer::SOUND_FILES[65]);
    EXPECT_EQ(12400, SoundPlayer::SOUND_LEN[65]);
    // Two ids may share one file and still have different lengths, so the time check goes by id
    // and not by file name.
    EXPECT_STREQ(SoundPlayer::SOUND_FILES[56], SoundPlayer::SOUND_FILES[57]);
    EXPECT_NE(SoundPlayer::SOUND_LEN[56], SoundPlayer::SOUND_LEN[57]);
    EXPECT_EQ(SOUND_NONE, SoundPlayer::_bg);
}

TEST_F(SoundPlayerTest, EffectIsNotRestartedWithinItsLength) {
    struct Step {
        int64_t atMs;  // after the first play
        bool plays;
        const char* why;
    };
    // The time counts from the last play that was let through. A refused request must not move it:
    // if the one at 199 did, the one at 200 would be only 1 ms later and be refused too. In the
    // same way 400 is measured from 200, not from 201.
    const Step steps[] = {
        {0, true, "first click"},
        {199, false, "still playing"},
        {200, true, "exactly its length later"},
        {201, false, "just restarted"},
        {400, true, "length after the restart"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.why);
        clock->setMillis(kStartMillis + s.atMs);
        SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
        EXPECT_EQ(s.plays ? Calls{"playEffect Audio/btn_click.ogg"} : Calls{}, played());
    }
    // Sounds of 1 ms may be restarted at once.
    SoundPlayer::play(SOUND_BOUNCE, 1, 0);
    clock->advanceMillis(1);
    SoundPlayer::play(SOUND_BOUNCE, 1, 0);
    EXPECT_EQ(2u, played().size());
}

TEST_F(SoundPlayerTest, CountTwoPlaysAnEffectOnceAndEffectsFollowTheSoundSwitch) {
    SoundPlayer::play(SOUND_COMBO, 2, 0);
    EXPECT_EQ(Calls{"playEffect Audio/bubble_combo.ogg"}, played());
    // For an effect the count is not handed to the audio engine: there is one call, and the array
    // keeps the count less one, 2 - 1 = 1.
    EXPECT_EQ(1, SoundPlayer::SOUND_LOOP[SOUND_COMBO]);

    Player::getInstance()->setSoundEnabled(false);
    SoundPlayer::play(SOUND_GOOD, 1, 0);
    EXPECT_EQ(Calls{}, played());
    // The time is stored even when the switch keeps the effect silent, so the length check applies
    // to silent requests as well.
    EXPECT_EQ(kStartMillis, SoundPlayer::LAST_PLAY[SOUND_GOOD]) << "the request is still recorded";
    SoundPlayer::play(SOUND_GOOD, 1, 0);
    EXPECT_EQ(kStartMillis, SoundPlayer::LAST_PLAY[SOUND_GOOD]);
}

TEST_F(SoundPlayerTest, MusicLoopsAndARepeatedRequestStartsItAgain) {
    SoundPlayer::play(SOUND_BG_UI, 1, 0);
    EXPECT_EQ(Calls{"playBackgroundMusic Audio/bubble_bg_ui.ogg loop"}, played());
    EXPECT_EQ(SOUND_BG_UI, SoundPlayer::_bg);
    EXPECT_FLOAT_EQ(0.8f, audio()->getBackgroundMusicVolume());

    // One second is far less than this music's length of 32050 ms, yet the request goes through:
    // the check that holds back effects does not apply to music.
    clock->advanceMillis(1000);
    SoundPlayer::play(SOUND_BG_UI, 1, 0);
    EXPECT_EQ(Calls{"playBackgroundMusic Audio/bubble_bg_ui.ogg loop"}, played());

    SoundPlayer::play(SOUND_BG_SCENE_ICE, 2, 0);
    EXPECT_EQ(Calls{"playBackgroundMusic Audio/bubble_bg_scene_ice.ogg"}, played()) << "count 2 plays once";
    EXPECT_EQ(SOUND_BG_SCENE_ICE, SoundPlayer::_bg);

    // Replaying takes the id from _bg and loops it, even though this music was started to play
    // once.
    SoundPlayer::repalyBGMusic();
    EXPECT_EQ(Calls{"playBackgroundMusic Audio/bubble_bg_scene_ice.ogg loop"}, played());
}

TEST_F(SoundPlayerTest, MusicSwitchedOffRecordsTheRequestButStaysSilent) {
    Player::getInstance()->setMusicEnabled(false);
    SoundPlayer::play(SOUND_BG_UI, 1, 0);
    EXPECT_EQ(Calls{}, played());
    EXPECT_EQ(SOUND_BG_UI, SoundPlayer::_bg);
    // Resuming looks at the switch at the time of the call. While music is off nothing reaches the
    // audio engine; after switching it on, the same call gets through once.
    SoundPlayer::resumeBgm();
    EXPECT_TRUE(audio()->getCallsNamed("resumeBackgroundMusic").empty());
    Player::getInstance()->setMusicEnabled(true);
    SoundPlayer::resumeBgm();
    EXPECT_EQ(1u, audio()->getCallsNamed("resumeBackgroundMusic").size());
}

TEST_F(SoundPlayerTest, CancelStopsOnlyTheCurrentMusic) {
    SoundPlayer::play(SOUND_BG_SCENE_FOREST, 1, 0);
    audio()->clearCalls();
    // Cancelling music that is not the current one must not stop the one that is playing.
    SoundPlayer::cancel(SOUND_BG_UI);
    EXPECT_TRUE(audio()->getCalls().empty()) << "not the current music";
    SoundPlayer::cancel(SOUND_BG_SCENE_FOREST);
    EXPECT_EQ(Calls{"stopBackgroundMusic"}, audio()->getCalls());
    EXPECT_EQ(0, SoundPlayer::SOUND_LOOP[SOUND_BG_SCENE_FOREST]);

    // The count is set by hand because playing would not leave 3 there. Cancelling an effect
    // clears its count and makes no audio call.
    SoundPlayer::SOUND_LOOP[SOUND_COMBO] = 3;
    audio()->clearCalls();
    SoundPlayer::cancel(SOUND_COMBO);
    EXPECT_EQ(0, SoundPlayer::SOUND_LOOP[SOUND_COMBO]);
    EXPECT_TRUE(audio()->getCalls().empty()) << "a playing effect goes on";
}

TEST_F(SoundPlayerTest, IdsOutsideTheTableAreIgnored) {
    // These lie on both sides of the table 0 to 65 and around 67, which has a meaning of its own.
    // 66 is the first id past the end.
    for (int id : {-1, 66, 68, 1000}) {
        SCOPED_TRACE(id);
        // Cleared for each id, so that a message from the one before cannot satisfy the check.
        app->clearLogs();
        SoundPlayer::play(id, 1, 0);
        SoundPlayer::cancel(id);
        EXPECT_TRUE(audio()->getCalls().empty());
        EXPECT_TRUE(logged("unknown sound id"));
    }
    app->clearLogs();
    SoundPlayer::play(SOUND_NONE, 1, 0);
    SoundPlayer::cancel(SOUND_NONE);
    EXPECT_TRUE(audio()->getCalls().empty());
    EXPECT_FALSE(logged("unknown sound id")) << "67 is the quiet 'no music' id";
    SoundPlayer::repalyBGMusic();
    EXPECT_TRUE(audio()->getCalls().empty()) << "no current music to replay";
}

TEST_F(SoundPlayerTest, PreloadAndUnloadWalkTheTableInOrder) {
    SoundPlayer::preloadAll();
    const Calls calls = audio()->getCalls();
    // One call per entry: 61 effects and 5 pieces of music make 66.
    ASSERT_EQ(66u, calls.size());
    EXPECT_EQ("preloadEffect Audio/btn_click.ogg", calls[0]);
    EXPECT_EQ("preloadEffect Audio/bubble_lucky.ogg", calls[60]);
    EXPECT_EQ("preloadBackgroundMusic Audio/bubble_bg_ui.ogg", calls[61]);
    EXPECT_EQ("preloadBackgroundMusic Audio/bubble_fire.ogg", calls[65]);
    audio()->clearCalls();
    SoundPlayer::unloadAll();
    EXPECT_EQ(61u, audio()->getCallsNamed("unloadEffect").size());
    // The total equals the number of effect calls, which shows that unloading makes no call for
    // music.
    EXPECT_EQ(61u, audio()->getCalls().size());
}

}  // namespace
