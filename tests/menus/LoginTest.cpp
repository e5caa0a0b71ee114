// The login screen against the reference server: guest and Facebook accounts, a returning player, taps while
// busy, answers without a usable profile, a failed Facebook login during a binding, and the back key.
#include "MenuFixture.h"

#include "Classes/Platform/FacebookController.h"
#include "Classes/UI/LoginLayer.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/nodes/Sprite.h"

namespace {
const char* const CANNED_REGISTER =
    R"({"errno":0,"results":[{"cmd":"register","errno":0,"error":"","Player ID":"10009999","Password":"pw",)"
    R"("is_rebind":0}]})";
const char* const MINUS_ONE_LOGIN =
    R"({"errno":0,"results":[{"cmd":"login","errno":0,"error":"","sessionid":"-1","utype":"facebook"}]})";
}

class LoginTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        startServer();
    }
    // Runs a fresh loading scene and returns its login screen.
    LoginLayer* runLoading() {
        engine::Director* director = engine::Director::getInstance();
        LoadingScene* loading = LoadingScene::create();
        if (!loading) return nullptr;
        if (director->getRunningScene()) director->replaceScene(loading);
        else director->runWithScene(loading);
        // Only until the scene runs: a returning player's login may be answered within a few frames.
        for (int i = 0; i < 10 && running<LoadingScene>() != loading; ++i) app->step();
        return running<LoadingScene>() == loading ? find<LoginLayer>() : nullptr;
    }
    // A guest account registered through the login screen, left at the menu.
    void registerGuest() {
        LoginLayer* login = runLoading();
        ASSERT_NE(login, nullptr);
        tapNode(login->getGuestButton());
        settle();
        ASSERT_NE(running<UIScene>(), nullptr);
    }
    int commandsNamed(const std::string& name) {
        int n = 0;
        for (const RecordedRequest& r : server->recordedRequests())
            if (r.body.find("\"cmd\":\"" + name + "\"") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(LoginTest, FirstStartRegistersAGuestThenLogsInAndOpensTheMenu) {
    LoginLayer* login = runLoading();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->getGuestButton()->isVisible());
    EXPECT_TRUE(login->getFacebookButton()->isVisible());
    EXPECT_EQ(login->getWaitingPane(), nullptr);
    // A second tap while the first is being handled is ignored.
    tapNode(login->getGuestButton());
    login->ordinaryBtnLoginCallback(login->getGuestButton());
    login->facebookBtnCallback(login->getFacebookButton());
    EXPECT_TRUE(login->getIsBusy());
    EXPECT_NE(login->getWaitingPane(), nullptr);
    EXPECT_FALSE(login->getGuestButton()->isVisible());
    EXPECT_EQ(login->getStatMode(), LoginLayer::STAT_LOCAL_REGISTER);
    settle();
    EXPECT_EQ(app->countLogs("=====>register start<====="), 1);
    EXPECT_EQ(commandsNamed("register"), 1);
    EXPECT_EQ(commandsNamed("login"), 1);
    Player* player = Player::getInstance();
    EXPECT_FALSE(player->getPlayerUserId().empty());
    EXPECT_FALSE(player->getPassword().empty());
    EXPECT_EQ(player->getRegType(), Player::REGISTER_TYPE_DEFAULT);
    EXPECT_FALSE(player->getSessionId().empty());
    ASSERT_NE(running<UIScene>(), nullptr);
    ASSERT_NE(UIBackgroundLayer::peekInstance(), nullptr);
    EXPECT_EQ(UIBackgroundLayer::peekInstance()->getFirstScreenId(), 0) << "the main screen";
}

TEST_F(LoginTest, AReturningPlayerLogsInByItself) {
    registerGuest();
    const std::string id = Player::getInstance()->getPlayerUserId();
    server->clearRecorded();
    Player::getInstance()->resetMemory();  // a new run of the program: the store keeps the account
    LoginLayer* login = runLoading();
    ASSERT_NE(login, nullptr);
    EXPECT_FALSE(login->getGuestButton()->isVisible()) << "a returning player never sees the buttons";
    EXPECT_FALSE(login->getFacebookButton()->isVisible());
    EXPECT_NE(login->getWaitingPane(), nullptr);
    EXPECT_TRUE(app->hasLog("=====>login start<====="));
    settle();
    EXPECT_EQ(commandsNamed("register"), 0);
    EXPECT_EQ(commandsNamed("login"), 1);
    EXPECT_EQ(Player::getInstance()->getPlayerUserId(), id);
    EXPECT_NE(running<UIScene>(), nullptr);
}

TEST_F(LoginTest, BackKeyEndsTheProgramOnlyWhileNothingRuns) {
    registerGuest();
    Player::getInstance()->resetMemory();
    LoginLayer* login = runLoading();
    ASSERT_NE(login, nullptr);
    ASSERT_NE(login->getWaitingPane(), nullptr);
    EXPECT_TRUE(app->keyBack()) << "the key is consumed";
    EXPECT_FALSE(engine::Director::getInstance()->isEndRequested()) << "nothing happens while the pane shows";
    settle();

    // A first start waiting for a tap: the key ends the program.
    Player::getInstance()->resetFile();
    login = runLoading();
    ASSERT_NE(login, nullptr);
    ASSERT_EQ(login->getWaitingPane(), nullptr);
    EXPECT_TRUE(app->keyBack());
    EXPECT_TRUE(engine::Director::getInstance()->isEndRequested());
}

TEST_F(LoginTest, FacebookFirstStartRegistersAFacebookAccount) {
    LoginLayer* login = runLoading();
    ASSERT_NE(login, nullptr);
    tapNode(login->getFacebookButton());
    EXPECT_TRUE(app->hasLog("Login Layer -> facebook button callback"));
    settle();
    EXPECT_TRUE(app->hasLog("=====>register start--this is facebook user and has no id<====="));
    Player* player = Player::getInstance();
    EXPECT_EQ(player->getRegType(), Player::REGISTER_TYPE_FACEBOOK);
    EXPECT_FALSE(player->getPlayerUserId().empty());
    EXPECT_NE(running<UIScene>(), nullptr);
}

// A Facebook login answered with session "-1" resets the profile and binds again, once; when the second answer
// is no better the buttons come back instead of looping.
TEST_F(LoginTest, ALoginWithoutUsableProfileBindsFacebookAgainOnce) {
    for (int badAnswers : {1, 2}) {
        SCOPED_TRACE(std::to_string(badAnswers) + " answers with session -1");
        Player::getInstance()->resetFile();
        LoginLayer* login = runLoading();
        ASSERT_NE(login, nullptr);
        Player::getInstance()->setRecMoney(777);  // a local value the reset must drop
        // The first registration and login are canned; the binding again reaches the real server, unless a
        // second bad login answer is queued for it (after a real registration).
        ScriptedAnswer reg;
        reg.body = CANNED_REGISTER;
        server->enqueueScripted(reg);
        ScriptedAnswer minusOne;
        minusOne.body = MINUS_ONE_LOGIN;
        server->enqueueScripted(minusOne);
        if (badAnswers == 2) {
            server->enqueueScripted(reg);
            server->enqueueScripted(minusOne);
        }
        tapNode(login->getFacebookButton());
        app->clearLogs();
        settle();
        if (badAnswers == 1) {
            EXPECT_EQ(app->countLogs("binding Facebook again"), 1);
            EXPECT_NE(running<UIScene>(), nullptr) << "the second binding logged in";
            EXPECT_NE(Player::getInstance()->getRecMoney(), 777) << "the profile was reset to the server's";
        } else {
            EXPECT_EQ(app->countLogs("binding Facebook again"), 1);
            EXPECT_TRUE(app->hasLog("still no usable profile"));
            login = find<LoginLayer>();
            ASSERT_NE(login, nullptr) << "the login screen stays";
            EXPECT_TRUE(login->getFacebookButton()->isVisible());
            EXPECT_EQ(login->getWaitingPane(), nullptr);
            EXPECT_FALSE(login->getIsBusy());
        }
    }
}

// A binding asked for from the settings whose Facebook login fails: the "popup35" dialog offers to log in with
// the existing account or to stay on the login screen.
TEST_F(LoginTest, AFailedFacebookLoginDuringABindingOffersTwoWays) {
    registerGuest();
    for (bool relogin : {true, false}) {
        SCOPED_TRACE(relogin ? "log in with the existing account" : "stay on the login screen");
        Player::getInstance()->resetMemory();
        Player::getInstance()->setIsBindFacebook(true);
        bridge->setFacebookUser("cancel");
        LoginLayer* login = runLoading();
        ASSERT_NE(login, nullptr);
        settle();
        auto* dialog = find<SimpleDialogLayer>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getMessage(), MenuFixture::text("popup35"));
        EXPECT_TRUE(showsText(dialog, MenuFixture::text("popup35")));
        EXPECT_EQ(dialog->getTitle(), MenuFixture::text("button24"));
        EXPECT_TRUE(dialog->hasConfirmAction());
        EXPECT_TRUE(dialog->hasCancelAction());
        EXPECT_FALSE(Player::getInstance()->getIsBindFacebook()) << "the request is used up";
        bridge->setFacebookUser(DesktopBridge::DEFAULT_FACEBOOK_USER);
        tapNode(relogin ? static_cast<engine::Node*>(dialog->getOkButton())
                        : static_cast<engine::Node*>(dialog->getCloseButton()));
        settle();
        if (relogin) {
            EXPECT_NE(running<UIScene>(), nullptr);
            EXPECT_EQ(Player::getInstance()->getRegType(), Player::REGISTER_TYPE_DEFAULT);
        } else {
            login = find<LoginLayer>();
            ASSERT_NE(login, nullptr);
            EXPECT_TRUE(login->getGuestButton()->isVisible());
            EXPECT_TRUE(login->getFacebookButton()->isVisible());
        }
    }
}
