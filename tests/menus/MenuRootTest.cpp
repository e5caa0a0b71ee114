// The menu root: first screen, switching and its shield, the back-key order, and the top bar's numbers and hearts.
#include "MenuFixture.h"

#include "Classes/UI/MenuScreens.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "Classes/UI/FriendsDetailsLayer.h"
#include "Classes/UI/FriendsRankLayer.h"
#include "Classes/UI/ShowScoreLayer.h"
#include "Classes/UI/UIMainLayerTop.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/Sprite.h"
#include "framework/Layer/UIConstants.h"

namespace {
// Drives the menu's root layer and top bar in the headless app, without starting the reference
// server: the tests write the Player profile and the clock directly. A test usually sets the
// profile first, then calls runMenu, which builds the scene and steps it until the first screen is
// open, and then inspects the root, its current layer and the bar. Later changes reach the bar
// through "uimainlayertop" notifications or through stepped frames. Player and TimeUtils are
// shared global state, which the fixture resets around each test.
int visibleHearts(UIMainLayerTop* bar) {
    int n = 0;
    for (int i = 0; i < UIMainLayerTop::HEARTS; ++i) n += bar->getFullHeart(i)->isVisible() ? 1 : 0;
    return n;
}
}  // namespace

class MenuRootTest : public MenuFixture {
protected:
    void SetUp() override {
        // The fixture goes first because it initialises the Player and resets the clock state; a
        // reward time written earlier could be lost, and the bonus pop-up would then cover the
        // main screen.
        MenuFixture::SetUp();
        // Today's bonus was collected: the main screen offers none.
        Player::getInstance()->setLastRewardTime(TimeUtils::getServerCurTime());
    }
};

TEST_F(MenuRootTest, TheMainScreenOpensUnderTheTopBar) {
    UIBackgroundLayer* root = runMenu();
    ASSERT_NE(root, nullptr);
    // The cast doubles as the check of which screen is open: it gives null when the current layer
    // is of another type.
    auto* ranking = dynamic_cast<FriendsRankLayer*>(root->getCurrentLayer());
    ASSERT_NE(ranking, nullptr) << "the weekly ranking is the main screen";
    EXPECT_EQ(ranking->getTag(), UIConstants::TAG_UI_MAIN_LAYER);
    EXPECT_EQ(ranking->getZOrder(), UIBackgroundLayer::ZORDER_FULL_SCREEN);
    UIMainLayerTop* bar = root->getTopBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getTag(), UIConstants::TAG_UI_PUBLIC_LAYER);
    EXPECT_EQ(bar->getZOrder(), UIBackgroundLayer::ZORDER_TOP_BAR);
    EXPECT_TRUE(bar->isTouchEnabled());
    EXPECT_TRUE(bar->isTouchPenetrate()) << "a full screen lets touches through the bar";
    // runMenu has stepped 30 frames by now, so the opening switch must have released its shield.
    EXPECT_FALSE(root->isLayerSwitching());
}

TEST_F(MenuRootTest, EveryScreenIdOfTheRootIsBuilt) {
    for (int id : {MenuScreens::FRIENDS_RANK, MenuScreens::GAME_PROPS, MenuScreens::PET_LIST, MenuScreens::BUY_DIAMONDS,
                   MenuScreens::BUY_HEARTS, MenuScreens::SETTINGS, MenuScreens::GIFTS_AND_MESSAGES, MenuScreens::SHOW_SCORE,
                   MenuScreens::TASK_LIST, MenuScreens::COVER, MenuScreens::PET_INTRODUCE_LOCK,
                   MenuScreens::PET_INTRODUCE_UNLOCK, MenuScreens::SUMMON_PET, MenuScreens::LOGIN,
                   MenuScreens::FRIENDS_DETAILS, MenuScreens::ADD_FRIENDS, MenuScreens::DAILY_BONUS,
                   MenuScreens::LAST_WEEK_RANK, MenuScreens::PET_LEVEL_UP, MenuScreens::PET_LEVEL_UP_DIALOG})
        EXPECT_TRUE(MenuScreens::isAvailable(id)) << id;
    // One sample stands for the unused ids: giving a new screen the number 2 makes this line fail.
    EXPECT_FALSE(MenuScreens::isKnown(2)) << "no other id is used";
}

// The friend details are screen 27 of the root: a pop-up over its dimming layer that gives the ranking its
// touches back when closed.
TEST_F(MenuRootTest, TheFriendDetailsArePopUpTwentySeven) {
    UIBackgroundLayer* root = runMenu();
    ASSERT_NE(root, nullptr);
    // Kept to compare by pointer after the pop-up closes, which shows that the same ranking layer
    // comes back rather than a rebuilt one.
    Layer* ranking = root->getCurrentLayer();
    root->switchToLayer(MenuScreens::FRIENDS_DETAILS);
    auto* details = dynamic_cast<FriendsDetailsLayer*>(root->getCurrentLayer());
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->getTag(), UIConstants::TAG_UI_POPUP_LAYER);
    // Checked before a frame is stepped: the layer below must lose its touches in the switch
    // itself, not when the opening animation ends.
    EXPECT_FALSE(ranking->isTouchEnabled());
    // Lets the pop-up finish opening, so the back key does not arrive in the middle of the switch.
    app->step(30);
    EXPECT_TRUE(app->keyBack());
    app->step(30);
    EXPECT_EQ(find<FriendsDetailsLayer>(), nullptr);
    EXPECT_EQ(root->getCurrentLayer(), ranking);
    EXPECT_TRUE(ranking->isTouchEnabled());
}

TEST_F(MenuRootTest, BackKeyOnTheMainScreenAsksBeforeLeaving) {
    UIBackgroundLayer* root = runMenu();
    ASSERT_NE(root, nullptr);
    // During the first-run guide the key does nothing.
    Player::getInstance()->setShouldShowGuideMark(0);
    // The key still reports itself as consumed here; only the missing dialog shows that it was
    // ignored.
    EXPECT_TRUE(app->keyBack());
    app->step(2);
    EXPECT_EQ(find<SimpleDialogLayer>(), nullptr);
    Player::getInstance()->setShouldShowGuideMark(-1);

    EXPECT_TRUE(app->keyBack());
    app->step(2);
    auto* dialog = find<SimpleDialogLayer>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getType(), 4);
    EXPECT_EQ(dialog->getMessage(), "Do you want to leave the game?");
    EXPECT_TRUE(showsText(dialog, "Do you want to leave the game?"));
    EXPECT_TRUE(app->hasLog("======UIBackgroundLayer==keyBackClicked=N_GAME_START_LAYER"));
    // No screen is being switched at this point: the root reports itself as switching for the
    // dialog's sake as well.
    EXPECT_TRUE(root->isLayerSwitching()) << "the back key is busy while the dialog is up";
    // Its close control cancels: the back key works again.
    tapNode(dialog->getCloseButton());
    // The dialog needs frames to close before the busy flag is read; the second key press then
    // proves that a new dialog can open.
    app->step(30);
    EXPECT_FALSE(root->getIsBackKeyBusy());
    EXPECT_TRUE(app->keyBack());
    app->step(2);
    dialog = find<SimpleDialogLayer>();
    ASSERT_NE(dialog, nullptr);
    // Its button ends the program.
    tapNode(dialog->getOkButton());
    app->step(2);
    EXPECT_TRUE(engine::Director::getInstance()->isEndRequested());
}

TEST_F(MenuRootTest, TopBarShowsTheProfile) {
    Player* player = Player::getInstance();
    // Written before runMenu, so the bar has to pick these values up while it is being built, with
    // no notification.
    player->setRecMoney(12345);
    player->setRecCrystal(67);
    player->setRecExp(0);
    player->setGiftNum(2);
    player->setMsgNum(1);
    UIBackgroundLayer* root = runMenu();
    ASSERT_NE(root, nullptr);
    UIMainLayerTop* bar = root->getTopBar();
    EXPECT_EQ(bar->getMoneyLabel()->getString(), "12345");
    EXPECT_EQ(bar->getCrystalLabel()->getString(), "67");
    EXPECT_EQ(bar->getLevelLabel()->getString(), std::to_string(player->getRecLevel()));
    EXPECT_EQ(bar->getProgressLabel()->getString(), std::to_string(Player::checkUpgradeProgress(0)) + "%");
    // The label adds gifts and messages together: 2 + 1 = 3. The badge is hidden further down only
    // after both are set to 0.
    EXPECT_EQ(bar->getGiftLabel()->getString(), "3");
    EXPECT_TRUE(bar->getGiftBadge()->isVisible());
    // The pre-round snapshot wins while it is held; "updateAll" refreshes.
    player->setTempMoney(100);
    player->setTempCrystal(5);
    // The recorded money and crystals are still 12345 and 67; after this message the labels must
    // show the held 100 and 5 instead.
    engine::NotificationCenter::getInstance()->postNotification("uimainlayertop",
                                                                engine::NotificationObject("updateAll"));
    EXPECT_EQ(bar->getMoneyLabel()->getString(), "100");
    EXPECT_EQ(bar->getCrystalLabel()->getString(), "5");
    player->setGiftNum(0);
    player->setMsgNum(0);
    engine::NotificationCenter::getInstance()->postNotification("uimainlayertop",
                                                                engine::NotificationObject("updateGiftNum"));
    EXPECT_FALSE(bar->getGiftBadge()->isVisible());
}

// The level star lies on the left end of the experience line: drawn above it, and whole inside the screen.
TEST_F(MenuRootTest, TheLevelStarIsDrawnWholeAboveTheExperienceLine) {
    UIBackgroundLayer* root = runMenu();
    ASSERT_NE(root, nullptr);
    UIMainLayerTop* bar = root->getTopBar();
    // The star and the line are reached as the parents of their labels, so moving either label to
    // another node changes what is measured here.
    engine::Node* star = bar->getLevelLabel()->getParent();
    engine::Node* line = bar->getProgressLabel()->getParent();
    // Z-orders compare only between siblings, and bounding boxes are in the parent's coordinates;
    // both nodes must therefore be direct children of the bar for the checks below to mean
    // anything.
    ASSERT_EQ(star->getParent(), bar);
    ASSERT_EQ(line->getParent(), bar);
    EXPECT_GT(star->getZOrder(), line->getZOrder());
    const engine::Rect box = star->getBoundingBox();
    const engine::Size screen = bar->getContentSize();
    EXPECT_GE(box.getMinX(), 0);
    EXPECT_LE(box.getMaxY(), screen.height);
    // The star has to end before the line does, otherwise it would cover the line's whole right
    // part.
    EXPECT_LT(box.getMaxX(), line->getBoundingBox().getMaxX());
}

// Hearts recover one per 900 s of the server-adjusted clock, up to 5.
TEST_F(MenuRootTest, HeartsRecoverOnTheServerClock) {
    // An empty timer means that the timer text is not checked, as in the cases that end with full
    // hearts.
    struct Case {
        unsigned hearts;
        long ago;
        unsigned after;
        long staminaFromNow;  // the new stamina time relative to now
        const char* timer;
    };
    // Whole periods of 900 s become hearts and the rest carries over. 3 hearts after 1000 s gain
    // one and keep 100 s, which leaves 800 s, or "13:20". 0 hearts after 880 s gain none and have
    // 20 s to go. 1 heart after 9000 s would gain ten but stops at 5, and at 5 the stamina time
    // moves up to now.
    const Case cases[] = {
        {3, 1900, 5, 0, ""},      {4, 1000, 5, 0, ""},        {3, 1000, 4, -100, "13:20"},
        {0, 880, 0, -880, "00:20"}, {1, 9000, 5, 0, ""},
    };
    // The server is an hour behind the device: the recovery must follow the server.
    TimeUtils::s_phoneServerTimeDiff = 3600;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hearts) + " hearts, " + std::to_string(c.ago) + " s");
        Player* player = Player::getInstance();
        player->setRecHoney(c.hearts);
        // Read through TimeUtils after the offset is set, so the stamina time is on the same
        // adjusted clock that the recovery uses.
        const long now = TimeUtils::getServerCurTime();
        Player::setCurrentStaminaTime(now - c.ago);
        UIBackgroundLayer* root = runMenu();
        ASSERT_NE(root, nullptr);
        UIMainLayerTop* bar = root->getTopBar();
        EXPECT_EQ(player->getRecHoney(), c.after);
        EXPECT_EQ(bar->getHeartCount(), static_cast<int>(c.after));
        EXPECT_EQ(visibleHearts(bar), static_cast<int>(c.after));
        const long nowAfter = TimeUtils::getServerCurTime();
        // The clock may pass a second boundary while the menu opens, hence the tolerance of one
        // second.
        EXPECT_NEAR(Player::getCurrentStaminaTime(), nowAfter + c.staminaFromNow, 1);
        if (*c.timer) {
            // Turns "mm:ss" into seconds, "13:20" into 800, so that a one-second tick is tolerated
            // even where it changes the minutes.
            EXPECT_NEAR(std::stoi(bar->getTimerLabel()->getString().substr(0, 2)) * 60 +
                            std::stoi(bar->getTimerLabel()->getString().substr(3)),
                        std::stoi(std::string(c.timer).substr(0, 2)) * 60 + std::stoi(std::string(c.timer).substr(3)), 1);
        }
        // Takes the old menu off the stage before the next case writes its hearts and stamina
        // time, so its bar is not running over the new values.
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        app->step(2);
    }
}

TEST_F(MenuRootTest, HeartsTimerSurvivesAClockMovedBack) {
    Player* player = Player::getInstance();
    player->setRecHoney(2);
    const long now = TimeUtils::getServerCurTime();
    // The elapsed time comes out as -5000 s. The wait must restart at a full period, "15:00",
    // rather than show 5900 s or take hearts away.
    Player::setCurrentStaminaTime(now + 5000);  // the clock went back past the recovery start
    UIBackgroundLayer* root = runMenu();
    ASSERT_NE(root, nullptr);
    UIMainLayerTop* bar = root->getTopBar();
    EXPECT_EQ(player->getRecHoney(), 2u) << "no heart for a negative time";
    EXPECT_EQ(bar->getTimerLabel()->getString(), "15:00");
    // From there it counts on as usual.
    app->stepSeconds(900, 0.5f);
    // A single period after the restart brings exactly one heart, 2 + 1 = 3; a start left 5000 s
    // ahead would still give none.
    EXPECT_EQ(player->getRecHoney(), 3u);
    EXPECT_EQ(visibleHearts(bar), 3);
}

TEST_F(MenuRootTest, HeartsAboveFiveShowTheSurplusAndDoNotRecover) {
    Player* player = Player::getInstance();
    player->setRecHoney(8);
    // Long enough for 111 periods of 900 s, so a recovery wrongly applied above five could not go
    // unnoticed.
    Player::setCurrentStaminaTime(TimeUtils::getServerCurTime() - 100000);
    UIBackgroundLayer* root = runMenu();
    ASSERT_NE(root, nullptr);
    UIMainLayerTop* bar = root->getTopBar();
    // The surplus over the five drawn hearts takes the timer's place: 8 - 5 = 3.
    EXPECT_EQ(bar->getTimerLabel()->getString(), "+3");
    EXPECT_EQ(visibleHearts(bar), 5);
    EXPECT_EQ(player->getRecHoney(), 8u);
    // A heart sent away with no full heart left is skipped, not drawn from slot -1.
    player->setRecHoney(0);
    // Sent before the animated message so that the bar has already been told of the zero when the
    // animation looks for a full heart.
    engine::NotificationCenter::getInstance()->postNotification("uimainlayertop",
                                                                engine::NotificationObject("updatePower"));
    engine::NotificationCenter::getInstance()->postNotification(
        "uimainlayertop", engine::NotificationObject("updatePowerAndAnimation"));
    EXPECT_TRUE(app->hasLog("no heart to animate"));
    EXPECT_EQ(visibleHearts(bar), 0);
}

// After a round the menu opens on its result screen; closing it leads through the root to the main screen.
TEST_F(MenuRootTest, TheResultScreenLeadsBackToTheMainScreen) {
    // Has to be set before runMenu, because the root picks its first screen while the menu is
    // being opened.
    Player::getInstance()->setGameStatus(GameStatus::STATUS_ROUND_RESULT);
    UIBackgroundLayer* root = runMenu();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getFirstScreenId(), MenuScreens::SHOW_SCORE);
    auto* score = dynamic_cast<ShowScoreLayer*>(root->getCurrentLayer());
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getTag(), UIConstants::TAG_UI_MAIN_OTHER_LAYER);
    EXPECT_TRUE(root->isCurrentLayerMainOther());
    app->stepSeconds(3);  // the results count up
    // Calls the close handler directly, with no sender, instead of tapping a button.
    score->closeCallback(nullptr);
    // Stops at the first frame that has the ranking as current layer, with 600 frames as the
    // limit; the assertion after it turns a timeout into a failure.
    for (int i = 0; i < 600 && !dynamic_cast<FriendsRankLayer*>(root->getCurrentLayer()); ++i) app->step();
    ASSERT_NE(dynamic_cast<FriendsRankLayer*>(root->getCurrentLayer()), nullptr)
        << "the main screen follows the result screen";
    // The ranking can be current while the result screen is still leaving, so more frames pass
    // before its absence is checked.
    app->step(30);
    EXPECT_EQ(find<ShowScoreLayer>(), nullptr);
    EXPECT_EQ(root->getCurrentLayer()->getTag(), UIConstants::TAG_UI_MAIN_LAYER);
}
