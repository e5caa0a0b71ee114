/*
 * These tests cover sound calls and text entry with no sound device or keyboard. The audio test
 * calls the static SimpleAudio functions and then reads back what the headless engine behind them
 * logged and which sounds it takes to be playing. The edit box test makes the calls that typing
 * would cause, and a delegate notes each notification in the order it arrives.
 */
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SimpleAudio.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine_media/MediaFixtures.h"

using namespace media_test;

namespace {

class HeadlessAudioTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        // After installing null there must still be a headless engine, as the test asserts, and
        // its log must hold only the calls made by the test itself.
        engine::AudioEngine::install(nullptr);
    }
};

TEST_F(HeadlessAudioTest, RecordsEveryCallAndKeepsPlayState) {
    engine::HeadlessAudio* audio = engine::HeadlessAudio::getInstalled();
    ASSERT_NE(audio, nullptr);
    engine::SimpleAudio::preloadEffect("Audio/btn_click.ogg");
    unsigned id = engine::SimpleAudio::playEffect("Audio/btn_click.ogg");
    engine::SimpleAudio::setBackgroundMusicVolume(0.8f);
    engine::SimpleAudio::playBackgroundMusic("Audio/bubble_bg_ui.ogg", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    engine::SimpleAudio::pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    engine::SimpleAudio::resumeBackgroundMusic();
    engine::SimpleAudio::stopEffect(id);
    engine::SimpleAudio::stopBackgroundMusic();
    // The log is compared as a whole, so the isBackgroundMusicPlaying() queries made in between
    // must leave no entry. The volume is logged with two decimals, and the effect is stopped by
    // the id that playEffect returned.
    std::vector<std::string> expected = {
        "preloadEffect Audio/btn_click.ogg",
        "playEffect Audio/btn_click.ogg",
        "setBackgroundMusicVolume 0.80",
        "playBackgroundMusic Audio/bubble_bg_ui.ogg loop",
        "pauseBackgroundMusic",
        "resumeBackgroundMusic",
        "stopEffect " + std::to_string(id),
        "stopBackgroundMusic",
    };
    EXPECT_EQ(audio->getCalls(), expected);
    EXPECT_NE(id, 0u);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->getPlayingEffects().empty());
    EXPECT_EQ(audio->getCallsNamed("playEffect").size(), 1u);
    // Two plays of one file get different ids, so each can be stopped alone. These calls would
    // lengthen the log, so they come after it has been compared.
    EXPECT_NE(engine::SimpleAudio::playEffect("a.ogg"), engine::SimpleAudio::playEffect("a.ogg"));
}

struct BoxDelegate : engine::EditBoxDelegate {
    std::vector<std::string> events;
    void editBoxEditingDidBegin(engine::EditBox*) override { events.push_back("begin"); }
    void editBoxEditingDidEnd(engine::EditBox*) override { events.push_back("end"); }
    void editBoxTextChanged(engine::EditBox*, const std::string& t) override { events.push_back("changed " + t); }
    void editBoxReturn(engine::EditBox*) override { events.push_back("return"); }
};

TEST_F(MediaTest, EditBoxKeepsTextWithinItsLengthAndTellsItsDelegate) {
    engine::EditBox* box = engine::EditBox::create(engine::Size(380, 60));
    ASSERT_NE(box, nullptr);
    BoxDelegate d;
    box->setDelegate(&d);
    box->setMaxLength(5);
    box->setPlaceHolder("name");
    EXPECT_EQ(box->getDisplayedText(), "name");
    box->beginEditing();
    EXPECT_EQ(engine::EditBox::getFocused(), box);
    // The limit of 5 counts characters, not bytes: "héllo" fits although it takes six bytes in
    // UTF-8, and only the "!" is cut.
    box->insertText("héllo!");
    EXPECT_EQ(box->getText(), "héllo");
    box->deleteBackward();
    EXPECT_EQ(box->getText(), "héll");
    // Return also ends the editing, so the delegate hears "return" and then "end", and the focus
    // is cleared.
    box->returnKey();
    EXPECT_EQ(engine::EditBox::getFocused(), nullptr);
    box->setInputFlag(engine::EditBox::InputFlag::PASSWORD);
    // One star for each of the four characters, although "héll" takes five bytes.
    EXPECT_EQ(box->getDisplayedText(), "****");
    // The "changed" entries carry the text after trimming, and switching to the password flag adds
    // no entry.
    std::vector<std::string> expected = {"begin", "changed héllo", "changed héll", "return", "end"};
    EXPECT_EQ(d.events, expected);
}

}  // namespace
