// The settings pop-up: the music and sound switches, the Facebook switch for a guest and for a Facebook player,
// and its closing by the back key through the menu root.
#include "MenuFixture.h"

#include "Classes/UI/DailyBonusLayer.h"
#include "Classes/UI/LoginLayer.h"
#include "Classes/UI/MenuScreens.h"
#include "Classes/Scenes/UICoverLayer.h"
#include "Classes/UI/SettingLayer.h"
#include "Classes/UI/UIMainLayerTop.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "Classes/Utils/SwitchButton.h"
#include "framework/Layer/UIConstants.h"

// Each test starts from an open settings layer reached through a real login. The helper gives null
// as soon as a step on the way fails, so a test must assert its result before using it.
class SettingsTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        startServer();
    }
    // Logs in through the login screen with its guest or Facebook button and opens the settings.
    SettingLayer* loginAndOpenSettings(bool facebook) {
        engine::Director* director = engine::Director::getInstance();
        // A director with no scene yet has to be started with runWithScene, while a running one
        // has its scene replaced. Choosing here lets the helper work in both states.
        if (director->getRunningScene()) director->replaceScene(LoadingScene::create());
        else director->runWithScene(LoadingScene::create());
        app->step(2);
        LoginLayer* login = find<LoginLayer>();
        if (!login) return nullptr;
        // The guest button's visibility stands for both buttons. When it is hidden nothing is
        // tapped, and the facebook argument then has no effect on the login.
        if (login->getGuestButton()->isVisible())
            tapNode(facebook ? login->getFacebookButton() : login->getGuestButton());
        settle();
        app->step(30);
        // An offered daily bonus is taken out of the scene directly, without going through its own
        // buttons, so that it is not there when the settings open.
        if (DailyBonusLayer* offered = find<DailyBonusLayer>()) offered->removeFromParentAndCleanup(true);
        UIBackgroundLayer* root = UIBackgroundLayer::peekInstance();
        if (!root) return nullptr;
        root->switchToLayer(MenuScreens::SETTINGS);
        app->step(30);
        // The cast gives null when the root ended up on a layer of another kind, which the callers
        // treat like a failed login.
        return dynamic_cast<SettingLayer*>(root->getCurrentLayer());
    }
    // Looks only at the calls recorded since the last clearCalls(), so a test clears the record
    // before the tap it wants to observe.
    bool audioCalled(const std::string& name) { return !app->audio()->getCallsNamed(name).empty(); }
};

TEST_F(SettingsTest, MusicAndSoundSwitchesTakeEffectAndAreKept) {
    SettingLayer* settings = loginAndOpenSettings(false);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getTag(), UIConstants::TAG_UI_POPUP_LAYER);
    Player* player = Player::getInstance();
    ASSERT_TRUE(player->getMusicEnabled());
    // The switches are inverted: selected means off. Music is enabled here, so its switch is not
    // selected, and one tap makes the setting false and the switch selected.
    EXPECT_FALSE(settings->getMusicSwitch()->getSelected());
    EXPECT_TRUE(settings->getFacebookSwitch()->getSelected()) << "a guest is not connected";

    // Without this, a stop or play call made during the login could satisfy the checks below.
    app->audio()->clearCalls();
    tapNode(settings->getMusicSwitch());
    EXPECT_FALSE(player->getMusicEnabled());
    EXPECT_TRUE(settings->getMusicSwitch()->getSelected());
    EXPECT_TRUE(audioCalled("stopBackgroundMusic")) << "the menu music stops at once";
    app->audio()->clearCalls();
    tapNode(settings->getMusicSwitch());
    EXPECT_TRUE(player->getMusicEnabled());
    EXPECT_TRUE(audioCalled("playBackgroundMusic")) << "the current music plays again";

    tapNode(settings->getSoundSwitch());
    EXPECT_FALSE(player->getSoundEnabled());
    EXPECT_TRUE(settings->getSoundSwitch()->getSelected());
    // The value in memory is reset before the second read, so that read rests on what was stored
    // and not on what the tap left behind.
    player->resetMemory();
    EXPECT_FALSE(player->getSoundEnabled()) << "kept in the store";

    // The back key closes the pop-up through the root, and the main screen gets its touches back.
    UIBackgroundLayer* root = UIBackgroundLayer::peekInstance();
    EXPECT_TRUE(app->keyBack());
    app->step(30);
    EXPECT_EQ(find<SettingLayer>(), nullptr);
    // Asserted rather than expected, because the lines after it go through this pointer.
    ASSERT_NE(root->getCurrentLayer(), nullptr);
    EXPECT_EQ(root->getCurrentLayer()->getTag(), UIConstants::TAG_UI_MAIN_LAYER);
    EXPECT_TRUE(root->getCurrentLayer()->isTouchEnabled());
    EXPECT_TRUE(root->getTopBar()->isTouchEnabled());
    EXPECT_EQ(find<UICoverLayer>(), nullptr) << "the dimming layer went with it";
}

TEST_F(SettingsTest, AGuestConnectsFacebookThroughTheLoginScreen) {
    SettingLayer* settings = loginAndOpenSettings(false);
    ASSERT_NE(settings, nullptr);
    // Copied before the tap, because binding runs the login again and the id is compared only
    // after that.
    const std::string guestId = Player::getInstance()->getPlayerUserId();
    tapNode(settings->getFacebookSwitch());
    app->step(2);
    // Has to be checked before settle(), which lets the login run on until UIScene has taken the
    // place of the loading scene.
    EXPECT_NE(running<LoadingScene>(), nullptr);
    EXPECT_TRUE(app->hasLog("SettingLayer-->bindFacebook..."));
    settle();
    // This log line shows that the registration was made to bind the existing id. The register
    // type checked below would not tell that alone.
    EXPECT_TRUE(app->hasLog("=====>register start--this is facebook user bind id<====="));
    ASSERT_NE(running<UIScene>(), nullptr) << "bound and logged in";
    EXPECT_EQ(Player::getInstance()->getRegType(), Player::REGISTER_TYPE_FACEBOOK);
    EXPECT_EQ(Player::getInstance()->getPlayerUserId(), guestId) << "the same account, now bound";
}

TEST_F(SettingsTest, AFacebookPlayerLogsOutToTheLoginButtons) {
    SettingLayer* settings = loginAndOpenSettings(true);
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(Player::getInstance()->getRegType(), Player::REGISTER_TYPE_FACEBOOK);
    // By the same inversion, an unselected Facebook switch means connected, so the tap below logs
    // out where a guest's tap would bind.
    EXPECT_FALSE(settings->getFacebookSwitch()->getSelected());
    // A marker amount. If the logout left the profile alone, 4321 would still be read further
    // down.
    Player::getInstance()->setRecMoney(4321);
    tapNode(settings->getFacebookSwitch());
    app->step(3);
    ASSERT_NE(running<LoadingScene>(), nullptr);
    EXPECT_TRUE(Player::getInstance()->getPlayerUserId().empty()) << "the stored profile is reset";
    EXPECT_NE(Player::getInstance()->getRecMoney(), 4321);
    LoginLayer* login = find<LoginLayer>();
    ASSERT_NE(login, nullptr);
    // Both buttons have to be back, since a stored login that carried on by itself would leave the
    // player no choice of account.
    EXPECT_TRUE(login->getGuestButton()->isVisible());
    EXPECT_TRUE(login->getFacebookButton()->isVisible());
}
