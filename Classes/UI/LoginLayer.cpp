/*
 * Takes the player from the start screen to the menu by registering, binding to Facebook or
 * logging in. onEnter starts the matching route by itself when a user id is stored, and otherwise
 * shows the two buttons. Each command goes out through sendAlone with two callbacks: its own
 * stores the answer, and the final one moves on, from registration or binding to login, and from
 * login to loadOtherLayers. isBusy blocks overlapping attempts, so it has to be cleared before a
 * step starts the next one. statMode remembers what to report once a login succeeds.
 */
#include "Classes/UI/LoginLayer.h"

#include <algorithm>
#include <vector>

#include "Classes/Net/CmdSender.h"
#include "Classes/Net/NetworkUpdater.h"
#include "Classes/Platform/FacebookController.h"
#include "Classes/Platform/FacebookUtil.h"
#include "Classes/Platform/StatisticsManager.h"
#include "Classes/Player/Player.h"
#include "Classes/Scenes/UIScene.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/MenuDialogs.h"
#include "Classes/UI/MenuTexts.h"
#include "Classes/Utils/GameUtils.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "Classes/Utils/SimpleDialogLayer.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "framework/Layout/LayoutUtil.h"
#include "framework/Preferences/Preferences.h"
#include "framework/Resource/ResourceManager.h"

namespace {
const char* const BACKGROUND = "Images/plist/Share/game_loading.jpg";
const char* const BUTTON_BG = "game_login_btn_bg.png";
const char* const WAITING_PANE = "loading_bg.png";
const char* const WAITING_BEAR = "LoadingBear";
constexpr int WAITING_PANE_OPACITY = 127;
constexpr float WAITING_BEAR_SPEED = 0.4f;
constexpr float BUTTON_EDGE_DX = 30;
constexpr float BUTTON_EDGE_DY = 65;
constexpr int BIND_FAILED_DIALOG_TYPE = 0;
constexpr int STATISTICS_DATA_VERSION = 0;
// Compared with the session id after login; on a match the profile in the answer is not taken
// over.
const char* const SESSION_NONE = "-1";

// Base names without extension: loadOtherLayers adds ".plist" and ".zci" to each, giving for
// example "Images/plist/UI/Common.plist" and "Images/plist/UI/Common.zci".
const char* const GLOBAL_SHEETS[] = {"Images/plist/UI/Common", "Images/plist/UI/Popup",
                                     "Images/plist/UI/PetAssociated", "Images/plist/UI/Other"};
}  // namespace

LoginLayer* LoginLayer::create() {
    LoginLayer* layer = new LoginLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

// The Facebook observers capture this and must be gone before the layer is.
LoginLayer::~LoginLayer() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

bool LoginLayer::init() {
    if (!UILayer::init()) return false;
    clearPhotoCache();
    isBusy = false;
    isRebindFacebook = false;
    isLoginDone = false;
    isPlayerInfoLoaded = false;
    addChildItems();
    // Has to follow addChildItems, since it positions the nodes created there.
    layout();
    waitingPane = nullptr;
    statMode = STAT_NONE;
    return true;
}

void LoginLayer::clearPhotoCache() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // These two paths are shared static state, so they are set here before the photo folder is
    // used.
    GameUtils::WRITABLE_PATH = files->getWritablePath();
    GameUtils::WRITABLE_PHOTO_PATH = GameUtils::WRITABLE_PATH + "photos/";
    // Friends' photos are downloaded again each run.
    if (files->isDirectoryExist(GameUtils::WRITABLE_PHOTO_PATH))
        GameUtils::deleteAllFilesFromDir(GameUtils::WRITABLE_PHOTO_PATH);
    else if (!GameUtils::WRITABLE_PATH.empty())
        files->createDirectory(GameUtils::WRITABLE_PHOTO_PATH);
}

// Returns a button that is hidden and disabled until setBtnVisiable turns it on. A missing button
// picture gives null, which layout and the loops over both buttons tolerate. A missing icon
// background still gives a working button, but without icon and caption, because both are placed
// relative to that background.
ScaleMenuItemSprite* LoginLayer::makeButton(const char* iconBg, const char* icon, const char* caption,
                                            float captionDx, void (LoginLayer::*handler)(engine::Ref*)) {
    // Two sprites of the same picture are needed, since a node can have just one parent and the
    // item takes one for each state.
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(BUTTON_BG);
    engine::Sprite* selected = engine::Sprite::createWithSpriteFrameName(BUTTON_BG);
    if (!normal || !selected) {
        engine::log("LoginLayer: missing picture %s", BUTTON_BG);
        return nullptr;
    }
    ScaleMenuItemSprite* item = ScaleMenuItemSprite::create(normal, selected, this, handler);
    if (!item) return nullptr;
    item->setVisible(false);
    item->setEnabled(false);
    addChild(item, 1);
    registerMenuItem(item);
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName(iconBg);
    if (bg) {
        item->addChild(bg);
        LayoutUtil::layoutParentLeft(bg, 10, 3);
        if (engine::Sprite* pic = engine::Sprite::createWithSpriteFrameName(icon)) {
            bg->addChild(pic);
            LayoutUtil::layoutParentCenter(pic, 0, 0);
        }
        if (engine::Sprite* text = engine::Sprite::createWithSpriteFrameName(caption)) {
            item->addChild(text);
            LayoutUtil::layoutRight(text, bg, captionDx, -3);
        }
    }
    return item;
}

void LoginLayer::addChildItems() {
    background = ResourceManager::getInstance()->createSprite(this, BACKGROUND);
    if (background) addChild(background, 0);
    facebookButton = makeButton("game_login_fb_bg.png", "game_login_fb_pic.png", "game_login_fb.png", 7,
                                &LoginLayer::facebookBtnCallback);
    guestButton = makeButton("game_login_guest_bg.png", "game_login_guest_pic.png", "game_login_guest.png", 30,
                             &LoginLayer::ordinaryBtnLoginCallback);
}

void LoginLayer::layout() {
    if (background) {
        // Centred, covering the whole screen whatever its shape.
        const engine::Size size = getContentSize();
        const engine::Size pic = background->getContentSize();
        // The larger ratio wins, so no edge stays bare. If the screen were 1280 x 720 and the
        // picture 960 x 640, the ratios would be 1.33 and 1.125; scaling by 1.33 gives about 1280
        // x 853, and the extra height falls off screen. The check also keeps an empty picture from
        // causing a division by zero.
        if (pic.width > 0 && pic.height > 0)
            background->setScale(std::max(size.width / pic.width, size.height / pic.height));
        LayoutUtil::layoutParentCenter(background);
    }
    if (facebookButton) LayoutUtil::layoutParentRightBottom(facebookButton, -BUTTON_EDGE_DX, BUTTON_EDGE_DY);
    if (guestButton) LayoutUtil::layoutParentLeftBottom(guestButton, BUTTON_EDGE_DX, BUTTON_EDGE_DY);
}

// Three starts are possible. Without a user id the player must choose a button; with a Facebook
// binding the Facebook login starts; any other known player logs in directly. The null sender
// passed on the automatic routes marks that no button was tapped, which skips the click sound.
void LoginLayer::onEnter() {
    UILayer::onEnter();
    Player* player = Player::getInstance();
    if (player->getPlayerUserId().empty()) {
        setBtnVisiable(true);
    } else if (player->getIsBindFacebook()) {
        setWaitingPaneVisiable(true);
        facebookBtnCallback(nullptr);
    } else {
        setWaitingPaneVisiable(true);
        loginAfterRegister();
    }
}

void LoginLayer::onExit() {
    // A Facebook answer that arrives after the layer has left the stage must not start a command
    // from here. Another attempt registers the observers again.
    stopObservingFacebook();
    UILayer::onExit();
}

// Each observer is checked for first, because a retry may find one still registered: success and
// failure each remove just their own, and a doubled observer would handle one event twice.
void LoginLayer::observeFacebook() {
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    if (!center->hasObserver(this, FacebookController::NOTIFY_LOGEDIN))
        center->addObserver(this, [this](const engine::NotificationObject&) { facebookLogedin(nullptr); },
                            FacebookController::NOTIFY_LOGEDIN);
    if (!center->hasObserver(this, FacebookController::NOTIFY_LOGED_FAILED))
        center->addObserver(this, [this](const engine::NotificationObject&) { facebookLogedFailed(nullptr); },
                            FacebookController::NOTIFY_LOGED_FAILED);
}

void LoginLayer::stopObservingFacebook() {
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->removeObserver(this, FacebookController::NOTIFY_LOGEDIN);
    center->removeObserver(this, FacebookController::NOTIFY_LOGED_FAILED);
}

void LoginLayer::setBtnVisiable(bool visible) {
    for (ScaleMenuItemSprite* b : {facebookButton, guestButton}) {
        if (!b) continue;
        b->setVisible(visible);
        b->setEnabled(visible);
    }
}

// The pane pointer is itself the state: null means hidden. Asking for the state already in place
// does nothing. Showing the pane disables the buttons, and hiding it enables them again but leaves
// their visibility alone, so callers that want them on screen also call setBtnVisiable(true).
void LoginLayer::setWaitingPaneVisiable(bool visible) {
    if (visible && !waitingPane) {
        waitingPane = engine::Sprite::createWithSpriteFrameName(WAITING_PANE);
        if (!waitingPane) {
            engine::log("LoginLayer: missing picture %s", WAITING_PANE);
            return;
        }
        waitingPane->setOpacity(WAITING_PANE_OPACITY);
        addChild(waitingPane, 10);
        LayoutUtil::layoutParentCenter(waitingPane, 0, 0);
        if (engine::Armature* bear = engine::Armature::create(WAITING_BEAR)) {
            waitingPane->addChild(bear);
            LayoutUtil::layoutParentCenter(bear, 0, 0);
            bear->getAnimation()->setAnimationScale(WAITING_BEAR_SPEED);
            bear->getAnimation()->play("jump", -1, -1, 1);
        }
        for (ScaleMenuItemSprite* b : {facebookButton, guestButton})
            if (b) b->setEnabled(false);
    } else if (!visible && waitingPane) {
        waitingPane->removeFromParentAndCleanup(true);
        waitingPane = nullptr;
        for (ScaleMenuItemSprite* b : {facebookButton, guestButton})
            if (b) b->setEnabled(true);
    }
}

// Sends one command as a batch of its own. The final callback is registered before sending, so it
// is in place when the answer comes. If the channel accepts the command, the command's own
// callback deletes it; if not, it is deleted here.
void LoginLayer::sendAlone(Cmd* cmd, void (LoginLayer::*finalCallback)()) {
    NetworkUpdater::getInstance()->setFinalCallBackParams(this, finalCallback);
    if (!CmdSender::getInstance()->sendCommands(1, cmd)) {
        // The channel is busy with another batch: nothing was sent, so the buttons come back.
        engine::log("LoginLayer: the command channel refused the %s command", cmd->getName().c_str());
        // Drops the final callback's batch as well, since no answer will come to complete it.
        NetworkUpdater::getInstance()->abandonBatch();
        delete cmd;
        isBusy = false;
        setWaitingPaneVisiable(false);
        setBtnVisiable(true);
    }
}

void LoginLayer::facebookBtnCallback(engine::Ref* sender) {
    if (isBusy) return;
    isBusy = true;
    engine::log("Login Layer -> facebook button callback");
    // Without a sender the caller has already put up the waiting pane, as onEnter and
    // loadOtherLayers do. The automatic re-binding is not rearmed then either: loadOtherLayers
    // comes this way itself, and rearming would let it retry without end.
    if (sender) {
        SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
        setBtnVisiable(false);
        setWaitingPaneVisiable(true);
        // A tap of the player's gives the automatic re-binding its one chance again.
        FacebookController::getInstance()->rearmAutoRebind();
    }
    FacebookController::getInstance()->tryBind();
    observeFacebook();
}

void LoginLayer::facebookLogedin(engine::Ref*) {
    engine::NotificationCenter::getInstance()->removeObserver(this, FacebookController::NOTIFY_LOGEDIN);
    const std::string token = FacebookUtil::getInstance()->getToken();
    CmdSender* sender = CmdSender::getInstance();
    Cmd* cmd = nullptr;
    // A stored user id means an existing player to be bound to the Facebook account; without one,
    // a new player is registered with the token. Both continue in loginAfterRegister.
    if (!Player::getInstance()->getPlayerUserId().empty()) {
        engine::log("=====>register start--this is facebook user bind id<=====");
        BindFacebookCmd* bind = sender->getBindFacebookCmd(token);
        bind->setCallBackParams(this, &LoginLayer::bindFacebookCmdCallback);
        cmd = bind;
    } else {
        // Noted now, but reported only after a login succeeds, in reportLogin.
        statMode = STAT_FACEBOOK_REGISTER;
        engine::log("=====>register start--this is facebook user and has no id<=====");
        RegisterCmd* reg = sender->getRegisterCmd(Player::REGISTER_TYPE_FACEBOOK, token);
        reg->setCallBackParams(this, &LoginLayer::registerCmdCallback);
        cmd = reg;
    }
    sendAlone(cmd, &LoginLayer::loginAfterRegister);
}

void LoginLayer::facebookLogedFailed(engine::Ref*) {
    engine::NotificationCenter::getInstance()->removeObserver(this, FacebookController::NOTIFY_LOGED_FAILED);
    isBusy = false;
    setWaitingPaneVisiable(false);
    Player* player = Player::getInstance();
    // A player without a binding came from the button and gets the buttons back. A bound player is
    // told about the failure in a dialog, which offers to log in without Facebook or to return to
    // the buttons.
    if (!player->getIsBindFacebook()) {
        setBtnVisiable(true);
        return;
    }
    // Cleared before the dialog opens, so that a later failure no longer counts as one of a bound
    // player.
    player->setIsBindFacebook(false);
    SimpleDialogLayer* dialog =
        MenuDialogs::show(MenuTexts::get("button24"), MenuTexts::get("popup35"), MenuTexts::get("button24"),
                          BIND_FAILED_DIALOG_TYPE, this, &LoginLayer::cancelBindFacebookRelogin,
                          &LoginLayer::cancelBindFacebookClose);
    // Without a dialog neither of its callbacks can run, so the buttons have to return here.
    if (!dialog) setBtnVisiable(true);
}

void LoginLayer::cancelBindFacebookRelogin() {
    setWaitingPaneVisiable(true);
    loginAfterRegister();
}

void LoginLayer::cancelBindFacebookClose() { setBtnVisiable(true); }

void LoginLayer::loginAfterRegister() {
    // The step before may have left the flag set, and ordinaryBtnLoginCallback would then return
    // at once and the login would stop there.
    isBusy = false;
    ordinaryBtnLoginCallback(nullptr);
}

// Serves both the guest button and the automatic routes. With a user id it logs in and ends in
// loadOtherLayers; without one it first registers a local player and then comes back through
// loginAfterRegister, this time with an id.
void LoginLayer::ordinaryBtnLoginCallback(engine::Ref* sender) {
    if (isBusy) return;
    isBusy = true;
    if (sender) {
        SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
        setBtnVisiable(false);
    }
    setWaitingPaneVisiable(true);
    Player* player = Player::getInstance();
    CmdSender* sender_ = CmdSender::getInstance();
    if (!player->getPlayerUserId().empty()) {
        engine::log("=====>login start<=====");
        // After a re-binding the stored profile may belong to another account, so the login also
        // asks for the player's data.
        LoginCmd* login = sender_->getLoginCmd(player->getIsReBindFacebook() ? "getPlayerInfo" : "", DATA_VERSION);
        login->setCallBackParams(this, &LoginLayer::loginCmdCallback);
        sendAlone(login, &LoginLayer::loadOtherLayers);
        return;
    }
    statMode = STAT_LOCAL_REGISTER;
    engine::log("=====>register start<=====");
    RegisterCmd* reg = sender_->getRegisterCmd(Player::REGISTER_TYPE_DEFAULT, player->getPassword());
    reg->setCallBackParams(this, &LoginLayer::registerCmdCallback);
    sendAlone(reg, &LoginLayer::loginAfterRegister);
}

// Stores the new id and password, which the login started by the final callback needs. The command
// is deleted whether the answer was good or not.
void LoginLayer::registerCmdCallback(Cmd* cmd) {
    isBusy = false;
    engine::log("=====>deal register start<=====");
    auto* reg = static_cast<RegisterCmd*>(cmd);
    const RegisterCmdOutput* out = reg->getOutput();
    if (out->isOk()) {
        engine::log("=====>deal register server back<=====");
        isRebindFacebook = out->isRebind == 1;
        Player* player = Player::getInstance();
        player->setPlayerUserId(out->playerId);
        player->setPassword(out->password);
        player->setIsRebindFacebook(isRebindFacebook);
    }
    delete cmd;
}

void LoginLayer::bindFacebookCmdCallback(Cmd* cmd) {
    engine::log("=====>deal register start<=====");
    auto* bind = static_cast<BindFacebookCmd*>(cmd);
    const BindFacebookCmdOutput* out = bind->getOutput();
    if (out->isOk()) {
        engine::log("=====>deal bind facebook server back<=====");
        isRebindFacebook = out->isRebind == 1;
        Player* player = Player::getInstance();
        // A first binding keeps the current player and counts as a bind in the statistics. An
        // answer with isRebind equal to 1 sets the re-bind flag instead, which makes the next
        // login request the player's data. The id and password are taken from the answer in both
        // cases.
        if (!isRebindFacebook) {
            statMode = STAT_FACEBOOK_BIND;
            player->setRegType(Player::REGISTER_TYPE_FACEBOOK);
        } else {
            player->setIsRebindFacebook(true);
        }
        player->setPlayerUserId(out->playerId);
        player->setPassword(out->password);
    }
    delete cmd;
}

void LoginLayer::loginCmdCallback(Cmd* cmd) {
    engine::log("=====>deal login start<=====");
    auto* login = static_cast<LoginCmd*>(cmd);
    const LoginCmdOutput* out = login->getOutput();
    if (out->isOk()) {
        engine::log("=====>deal login server back<=====");
        engine::log("LoginLayer---->GetPlayerInfoCmd---ok");
        Player* player = Player::getInstance();
        player->setSessionId(out->session.sessionId);
        // A local player's own data stays untouched; the server's profile replaces it just after a
        // re-binding or for a Facebook user.
        if (player->getIsReBindFacebook() || out->session.userType == Player::REGISTER_TYPE_FACEBOOK) {
            // A re-binding leads to an account that already exists, so it must not be reported as
            // a new registration or bind.
            if ((statMode == STAT_FACEBOOK_REGISTER || statMode == STAT_FACEBOOK_BIND) &&
                player->getIsReBindFacebook())
                statMode = STAT_NONE;
            // Clears the old data before the new values go in; done after the setters, it would
            // wipe them.
            player->resetFile();
            // If the session id is "-1", isPlayerInfoLoaded stays false, and loadOtherLayers
            // treats a Facebook login as one without a usable profile.
            if (player->getSessionId() != SESSION_NONE) {
                isPlayerInfoLoaded = true;
                const GetPlayerInfoCmdOutput& info = out->playerInfo;
                player->setPlayerUserId(info.id);
                player->setPassword(info.password);
                // Negative values are raised to 0 before the cast: -5 would otherwise become
                // 4294967291 as a 32-bit unsigned number. Experience, honey and highest score are
                // handled the same way.
                player->setRecLevel(static_cast<unsigned>(std::max(info.level, 0)));
                player->setRecExp(static_cast<unsigned>(std::max(info.experience, 0)));
                player->setUserName(info.name);
                player->setRecMoney(info.money);
                player->setRecCrystal(info.crystal);
                player->setRecSelectedPet(info.selectedPet);
                player->setRecHoney(static_cast<unsigned>(std::max(info.honey, 0)));
                player->setHighestScore(static_cast<unsigned>(std::max(info.highestScore, 0)));
                player->setLastScore(info.lastScore);
                player->setWeeklyHighestScore(info.lastScore);
                Player::setCurrentStaminaTime(info.recoveryStart);
                player->setGoldTriggerTime(info.goldTriggerTime);
                player->setGameAttempt(info.goldTriggerCount);
                player->setLastRewardTime(info.loginRewardTime);
                player->setConsecutiveCount(info.loginDays);
                player->setPetInfo(std::vector<int>(info.petLevels.begin(), info.petLevels.end()));
                for (const DailyQuestInfo& quest : info.dailyQuests)
                    player->setDailyQuestAchieveById(quest.questId, quest.achieve);
            }
        }
        player->setActivityInfo(out->activity.activities);
        // loadOtherLayers reads this type to decide which flags a finished login needs.
        player->setRegType(out->session.userType);
        isLoginDone = true;
    }
    delete cmd;
}

void LoginLayer::reportLogin() {
    Player* player = Player::getInstance();
    StatisticsManager* stats = StatisticsManager::getInstance();
    const std::string device = GameUtils::getDeviceID();
    const std::string user = player->getPlayerUserId();
    const bool facebook = player->getIsFBPlayer();
    const int level = static_cast<int>(player->getRecLevel());
    const int money = player->getRecMoney();
    const int crystal = player->getRecCrystal();
    if (statMode == STAT_LOCAL_REGISTER || statMode == STAT_FACEBOOK_REGISTER)
        stats->onRegister(device, STATISTICS_DATA_VERSION, user, facebook, level, money, crystal);
    else if (statMode == STAT_FACEBOOK_BIND)
        stats->onBindFacebook(device, STATISTICS_DATA_VERSION, user, facebook, level, money, crystal);
    // Cleared once reported, so that one registration or bind is not counted again by a later
    // login. The start event below is sent for each successful login.
    statMode = STAT_NONE;
    const std::string referer = Preferences::sharedPreferences()->getStringForKey("ref", "");
    stats->onStart(device, referer, STATISTICS_DATA_VERSION, user, facebook, level, money, crystal);
}

void LoginLayer::loadOtherLayers() {
    // Once the scene change is under way, another final callback must not start a second one.
    if (isLeaving) return;
    const std::string type = Player::getInstance()->getRegType();
    const bool local = type == Player::REGISTER_TYPE_DEFAULT;
    const bool facebook = type == Player::REGISTER_TYPE_FACEBOOK;
    // A local player needs just the finished login, as the profile is kept on the device. A
    // Facebook player also needs the profile from the answer.
    if ((local && isLoginDone) || (facebook && isLoginDone && isPlayerInfoLoaded)) {
        isLoginDone = false;
        isPlayerInfoLoaded = false;
        ResourceManager* resources = ResourceManager::getInstance();
        // Loaded before the menu scene is created, so that its pictures are there when it is
        // built.
        for (const char* sheet : GLOBAL_SHEETS)
            resources->loadPlistFromZCI(nullptr, std::string(sheet) + ".plist", std::string(sheet) + ".zci", true);
        reportLogin();
        // A usable login gives a later automatic re-binding its chance again.
        FacebookController::getInstance()->rearmAutoRebind();
        UIScene* menu = UIScene::create();
        isBusy = false;
        if (!menu) {
            engine::log("LoginLayer: the menu scene could not be created");
            setWaitingPaneVisiable(false);
            setBtnVisiable(true);
            return;
        }
        // Set before replaceScene, and the Facebook observers go too, so no late answer can act on
        // a screen that is being left.
        isLeaving = true;
        stopObservingFacebook();
        engine::Director::getInstance()->replaceScene(menu);
        return;
    }
    if (facebook && isLoginDone && !isPlayerInfoLoaded) {
        isLoginDone = false;
        isPlayerInfoLoaded = false;
        // facebookBtnCallback returns at once while this is set, so the retry below depends on
        // clearing it first.
        isBusy = false;
        // The answer carried no usable profile: the Facebook binding is tried again, once; a server that keeps
        // answering so must not loop the screen.
        if (FacebookController::getInstance()->claimAutoRebind()) {
            engine::log("LoginLayer: no usable profile, binding Facebook again");
            setWaitingPaneVisiable(true);
            facebookBtnCallback(nullptr);
            return;
        }
        engine::log("LoginLayer: still no usable profile after binding again");
    }
    // Reached when the login failed, when the retry is used up, or when the type is neither local
    // nor Facebook: the player gets the buttons back and can try by hand.
    isBusy = false;
    setWaitingPaneVisiable(false);
    setBtnVisiable(true);
}

bool LoginLayer::onKeyBackClicked() {
    // The key ends the game only while the screen is idle; with the waiting pane up or an attempt
    // running it is swallowed.
    if (!waitingPane && !isBusy) engine::Director::getInstance()->end();
    return true;
}

void LoginLayer::removeSelfLayer() { removeFromParentAndCleanup(true); }
