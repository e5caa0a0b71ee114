/*
 * Drives the small social screens one at a time: adding a friend, the friend-passed announcement
 * and the Facebook reminder. Player data is set by hand, a layer is put into the running scene,
 * its buttons are pressed, and the result is read from labels, recorded requests, recorded sounds
 * or posts on "showscorelayer". The last two screens are links in a celebration chain, so their
 * tests also check that closing one either posts "continueExecute" or brings up the next overlay.
 * Player and the chain keep their state outside the fixture, which is why teardown resets it.
 */
#include "SocialFixture.h"

#include "Classes/UI/AddFriendsLayer.h"
#include "Classes/UI/FacebookBindRemindLayer.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/CelebrationChain.h"
#include "Classes/UI/FriendPassedLayer.h"
#include "Classes/UI/HighScoreLayer.h"
#include "Classes/UI/SocialScreens.h"
#include "Classes/Utils/BubbleTextBox.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/events/NotificationCenter.h"

namespace {

// A call counts when its recorded line contains the sound's file name, whatever other arguments
// the line holds; sound must be a valid index into SOUND_FILES.
bool played(const engine::HeadlessAudio& audio, int sound) {
    for (const std::string& line : audio.getCallsNamed("playEffect"))
        if (line.find(SoundPlayer::SOUND_FILES[sound]) != std::string::npos) return true;
    return false;
}

class SmallScreensTest : public SocialFixture {
protected:
    // These flags, rows and factories outlive a single test; left set, they would make a later
    // test announce a friend or build a screen it didn't ask for. They are reset before the base
    // teardown runs.
    void TearDown() override {
        Player* p = Player::getInstance();
        p->setIsPlayerBeyondFriend(false);
        p->setIsGetHistoryHighScore(false);
        p->setPlayerRankInfo({});
        CelebrationChain::setFriendPassedFactory(nullptr);
        CelebrationChain::setFacebookReminderFactory(nullptr);
        SocialFixture::TearDown();
    }
    // Passes a friend: the profile's ranking before the round and the round's rank record.
    void passFriend(int rankBefore, int newRank) {
        Player* p = Player::getInstance();
        // At least one row, so that rows.back() is valid even for a rank of 0. The player's id
        // goes into the last row, which makes the row count the old place: for rankBefore 3 the
        // owners are 20000000, 20000001 and the player.
        std::vector<PlayerRankInfo> rows(static_cast<std::size_t>(std::max(rankBefore, 1)));
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i].owner = "2000000" + std::to_string(i);
        rows.back().owner = p->getPlayerUserId();
        p->setPlayerRankInfo(rows);
        // The new place is kept apart from the rows, which still show the order before the round;
        // the places gained come from comparing the two.
        p->setOwnRank(newRank);
        p->setNextOwnerId("10000099");
        p->setNextOwnerName("Ann");
        p->setNextOwnerScore(700);
        p->setIsPlayerBeyondFriend(true);
    }
};

TEST_F(SmallScreensTest, AddFriendRefusesBadIdsOnTheScreenAndSendsNothing) {
    const Account self = me(), ann = newAccount(), bob = newAccount();
    befriend(self, ann);
    // The ranking held by the client must list the friend, because the "already in the ranking"
    // case has to be refused without asking the server.
    PlayerRankInfo friendRank;
    friendRank.owner = ann.id;
    Player::getInstance()->setPlayerRankInfo({friendRank});
    AddFriendsLayer* layer = show(AddFriendsLayer::create());
    ASSERT_NE(layer->getTextBox(), nullptr);
    EXPECT_EQ(layer->getStatusLabel()->getString(), MenuWidgets::text("popup34"));
    EXPECT_NE(layer->getFacebookButton(), nullptr) << "a guest may connect Facebook here";

    struct Case {
        std::string id;
        const char* key;
        const char* why;
    } refused[] = {{"", "add_friend_empty", "nothing typed"},
                   {"12a45", "add_friend_digits", "a letter"},
                   {"-1", "add_friend_digits", "a sign"},
                   {" 1000", "add_friend_digits", "a space"},
                   {self.id, "add_friend_self", "the player's own id"},
                   {ann.id, "add_friend_done", "already in the ranking"}};
    // Cleared after the accounts were set up, so a single recorded request below means a refused
    // id was sent.
    server->clearRecorded();
    for (const Case& c : refused) {
        layer->getTextBox()->setEditBoxText(c.id);
        press(layer->getAddButton());
        settle();
        EXPECT_EQ(layer->getStatusLabel()->getString(), MenuWidgets::text(c.key)) << c.why;
        // If a lookup of an unknown key gave back the key, the label check alone could pass with
        // the key on both sides.
        EXPECT_NE(MenuWidgets::text(c.key), c.key) << "the text exists: " << c.key;
    }
    EXPECT_TRUE(server->recordedRequests().empty()) << "no command for a refused id";

    layer->getTextBox()->setEditBoxText(bob.id);
    press(layer->getAddButton());
    settle();
    EXPECT_EQ(layer->getStatusLabel()->getString(), MenuWidgets::text("add_friend_success"));
    EXPECT_EQ(as(bob, {{"cmd", "getMessage"}})["data"].size(), 1u) << "the request reached the friend";
    // Only digits and not the player's own id, so it passes the local checks and the error has to
    // come from the server's answer.
    layer->getTextBox()->setEditBoxText("99999999");
    press(layer->getAddButton());
    settle();
    EXPECT_EQ(layer->getStatusLabel()->getString(), MenuWidgets::text("add_friend_error")) << "no such player";
    EXPECT_TRUE(layer->onKeyBackClicked());
    frames(2);
    EXPECT_TRUE(nodesearch::all<AddFriendsLayer>(scene).empty());
}

TEST_F(SmallScreensTest, PlacesGainedAreAtLeastOne) {
    struct Case {
        // The gain is before minus after, but never below 1: 5 to 2 gives 3, while 1 to 3 would
        // give -2 and 0 to 4 would give -4, and both give 1.
        int before, after, gained;
    } cases[] = {{5, 2, 3}, {2, 1, 1}, {1, 1, 1}, {1, 3, 1}, {0, 4, 1}};
    for (const Case& c : cases) EXPECT_EQ(FriendPassedLayer::placesGained(c.before, c.after), c.gained) << c.before << "->" << c.after;
}

TEST_F(SmallScreensTest, PassingIntoFirstPlaceShowsTheCrownWithItsSound) {
    struct Case {
        int before, after;
        bool crown;
        // Both cases gain two places, so the crown and the different sound can only come from
        // arriving at place 1.
        int sound;
    } cases[] = {{3, 1, true, SOUND_RANK_TOP}, {4, 2, false, SOUND_RANK_UP}};
    for (const Case& c : cases) {
        passFriend(c.before, c.after);
        engine::HeadlessAudio* audio = engine::HeadlessAudio::getInstalled();
        ASSERT_NE(audio, nullptr);
        // Without this the second pass could find the sound recorded by the first.
        audio->clearCalls();
        SoundPlayer::resetState();
        FriendPassedLayer* layer = show(FriendPassedLayer::create());
        frames(1);
        EXPECT_EQ(layer->getPlacesGained(), c.before - c.after);
        EXPECT_EQ(layer->getCrown()->isVisible(), c.crown) << c.after;
        EXPECT_TRUE(nodesearch::showsText(layer, MenuWidgets::format(MenuWidgets::text("popup38").c_str(), c.before - c.after)));
        EXPECT_TRUE(played(*audio, c.sound)) << c.sound;
        EXPECT_FALSE(nodesearch::showsText(layer->getFriendCard(), "Ann")) << "names come after the cards moved";
        frames(120);
        EXPECT_TRUE(nodesearch::showsText(layer->getFriendCard(), "Ann"));
        // The passed friend lands right behind the player: arriving at 1 shows 2 on the friend's
        // card, arriving at 2 shows 3.
        EXPECT_TRUE(nodesearch::showsText(layer->getFriendCard(), std::to_string(c.after + 1)));
        layer->removeFromParent();
    }
}

TEST_F(SmallScreensTest, ClosingFriendPassedGoesOnWithTheChain) {
    // The observer writes into this local by reference, so it is removed at the end of the test,
    // while the vector still exists.
    std::vector<std::string> posted;
    receiver();
    engine::NotificationCenter::getInstance()->addObserver(
        recv, [&](const engine::NotificationObject& o) { posted.push_back(o.isString() ? o.asString() : ""); }, "showscorelayer");
    passFriend(3, 2);
    FriendPassedLayer* layer = show(FriendPassedLayer::create());
    frames(1);
    EXPECT_TRUE(layer->onKeyBackClicked()) << "the back key only stops the sounds";
    EXPECT_FALSE(nodesearch::all<FriendPassedLayer>(scene).empty());
    // The button is found by node name; a missing name gives null here through findNamed and the
    // cast.
    press(dynamic_cast<ScaleMenuItemSprite*>(findNamed(layer, "friend_passed_close")));
    frames(30);
    EXPECT_TRUE(nodesearch::all<FriendPassedLayer>(scene).empty());
    EXPECT_EQ(posted, (std::vector<std::string>{"continueExecute"}));
    EXPECT_FALSE(Player::getInstance()->getIsPlayerBeyondFriend());

    // With a new best the chain's high-score overlay comes next instead.
    passFriend(3, 2);
    // Set after passFriend, which raises the friend flag again because the first close cleared it.
    Player::getInstance()->setIsGetHistoryHighScore(true);
    FriendPassedLayer* second = show(FriendPassedLayer::create());
    press(dynamic_cast<ScaleMenuItemSprite*>(findNamed(second, "friend_passed_close")));
    frames(30);
    EXPECT_FALSE(nodesearch::all<HighScoreLayer>(scene).empty());
    // Still the one post from the first close: the overlay took the place of "continueExecute".
    EXPECT_EQ(posted.size(), 1u);
    engine::NotificationCenter::getInstance()->removeObserver(recv, "showscorelayer");
}

TEST_F(SmallScreensTest, TheResultScreensChainShowsTheSocialScreens) {
    SocialScreens::install();
    Player* p = Player::getInstance();
    passFriend(3, 1);
    p->setIsPlayerLevelUp(false);
    CelebrationChain::continueFrom(CelebrationChain::Step::FriendPassed);
    frames(1);
    ASSERT_EQ(nodesearch::all<FriendPassedLayer>(scene).size(), 1u) << "a passed friend is announced";
    // The announcement is not closed in this test, so the flag is lowered by hand before the chain
    // is used again.
    p->setIsPlayerBeyondFriend(false);

    // The profile asks for the reminder (its own rule: a guest at the level that triggers it).
    const unsigned level = p->getRecLevel();
    // Raised only for the due check and put back straight after it, as the level belongs to the
    // shared Player.
    p->setRecLevel(9999);
    p->setIsNeedShowFbDialog(0);
    ASSERT_TRUE(CelebrationChain::showFacebookReminderIfDue());
    p->setRecLevel(level);
    auto reminders = nodesearch::all<FacebookBindRemindLayer>(scene);
    ASSERT_EQ(reminders.size(), 1u);
    std::vector<std::string> posted;
    receiver();
    engine::NotificationCenter::getInstance()->addObserver(
        recv, [&](const engine::NotificationObject& o) { posted.push_back(o.isString() ? o.asString() : ""); }, "showscorelayer");
    press(reminders[0]->getCloseButton());
    frames(5);
    EXPECT_TRUE(nodesearch::all<FacebookBindRemindLayer>(scene).empty());
    EXPECT_EQ(posted, (std::vector<std::string>{"continueExecute"})) << "closing the reminder goes on with the chain";
    engine::NotificationCenter::getInstance()->removeObserver(recv, "showscorelayer");
}

TEST_F(SmallScreensTest, TheFacebookReminderRunsItsContinuationOnce) {
    // Static because a member function of a local class can't use the test's automatic variables.
    // It is initialised only once per process, so the assignment below gives a repeated run a
    // fresh start.
    static int continued = 0;
    continued = 0;
    class Continuation : public UILayer {
    public:
        static Continuation* create() {
            auto* c = new Continuation();
            c->init();
            // Hands the creation reference to the pool; from then on the scene that show() adds it
            // to keeps it alive.
            c->autorelease();
            return c;
        }
        void next() { ++continued; }
    };
    Continuation* owner = show(Continuation::create());
    FacebookBindRemindLayer* layer = show(FacebookBindRemindLayer::create());
    layer->setCloseCallback(owner, &Continuation::next);
    EXPECT_TRUE(layer->onKeyBackClicked()) << "swallowed";
    press(layer->getCloseButton());
    // A second close right after the button's; with the back key before it, three attempts must
    // still leave the count at 1.
    layer->closeCallback(nullptr);
    frames(5);
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(nodesearch::all<FacebookBindRemindLayer>(scene).empty());
}

}  // namespace
