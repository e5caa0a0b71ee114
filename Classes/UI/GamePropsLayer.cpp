/*
 * Runs the screen shown before a round, where spending stays provisional until the round starts.
 * The constructor copies the player's coins and diamonds into a snapshot, beginStart writes it
 * back to the real amounts, and backCallback voids it with -1. A press on start goes through
 * startCallback and beginStart to gameStartAction, either directly or after the rare booster
 * offer, and gameStartAction schedules the waiting pane and then the scene change. Other nodes
 * reach the screen through string notifications handled in notificationCallback. The new player's
 * guide joins the same path at beginStart but skips the write-back.
 */
#include "Classes/UI/GamePropsLayer.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "Classes/Board/Random.h"
#include "Classes/Pets/LotteryManager.h"
#include "Classes/Player/Player.h"
#include "Classes/Round/GameScene.h"
#include "Classes/Round/GoldRush.h"
#include "Classes/Scenes/GameStatus.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/GamePropsBroadBtn.h"
#include "Classes/UI/GamePropsListView.h"
#include "Classes/UI/GoldRushGuideLayer.h"
#include "Classes/UI/GuideBaseLayer.h"
#include "Classes/UI/MenuFlow.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/UI/PropsDialogLayer.h"
#include "Classes/Utils/GameConstants.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "Classes/Utils/WaitingPane.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "framework/Bridge/JniUtils.h"
#include "framework/Layer/UIConstants.h"
#include "framework/Layout/LayoutUtil.h"
#include "framework/Layout/Screen.h"
#include "framework/Resource/ResourceManager.h"
#include "engine/nodes/Sprite.h"
#include "framework/Utils/TimeUtils.h"

namespace {
using namespace MenuWidgets;
const engine::Color3B ATTEMPTS_COLOR(48, 9, 2);
// Must stay below ROUND_DELAY: the pane goes up at 1.7 s and the scene changes at 3.0 s, so it
// covers the last 1.3 s.
constexpr float WAITING_PANE_DELAY = 1.7f;
constexpr float ROUND_DELAY = 3.0f;
constexpr int AD_POSITION_TOP = 1;
// Higher than the rare offer (100) and the guides (1000), which are children of the same running
// scene.
constexpr int WAITING_PANE_Z = 9999;
constexpr int LIST_TOP_BAR_CLEARANCE = 30;
constexpr int GUIDE_Z = 1000;
constexpr int GUIDE_MARK_NEW_PLAYER = 0;
// The new player's guide chooses these rows free of charge: magic and power bubbles (so no rare offer follows).
constexpr int GUIDE_FIRST_ROW = 2;
constexpr int GUIDE_SECOND_ROW = 5;

// One step of the new player's guide: hint, mascot and hole placed by their layout types, over the running scene.
struct GuideStep {
    const char* textKey;
    int hintType, imageType, holeType;
    engine::Rect hint, image, hole;
    const char* picture;  // the mascot; null keeps the guide's default
};

// Adds the step to the running scene rather than to the screen, so that it lies over everything
// there. The done callback is what opens the next step; when no guide can be created only a log
// line is written and the chain ends here.
void showGuideStep(GamePropsLayer* screen, void (GamePropsLayer::*done)(), const GuideStep& step) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    GuideBaseLayer* guide = scene ? GuideBaseLayer::create() : nullptr;
    if (!guide) {
        engine::log("GamePropsLayer: the guide step %s could not be shown", step.textKey);
        return;
    }
    guide->setParameters(screen, done, MenuWidgets::text(step.textKey), GuideBaseLayer::HOLE_RECT);
    guide->setLayoutType(step.hintType, step.imageType, step.holeType);
    guide->setLayout(step.hint, step.image, step.hole);
    if (step.picture) guide->setImages(step.picture);
    scene->addChild(guide, GUIDE_Z);
    LayoutUtil::layoutParentLeftBottom(guide);
}

// Local date of a server-clock time.
std::tm localDate(int seconds) {
    const std::time_t t = seconds;
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}
}  // namespace

// Takes the snapshot before init builds the rows, so that booster prices are charged against
// current amounts from the first tap.
GamePropsLayer::GamePropsLayer() {
    Player* player = Player::getInstance();
    player->setTempMoney(player->getRecMoney());
    player->setTempCrystal(player->getRecCrystal());
}

GamePropsLayer* GamePropsLayer::create() {
    auto* layer = new GamePropsLayer();
    // A failed init is deleted directly because the layer has not been handed to the autorelease
    // pool yet.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The observer's lambda holds a raw this, so it has to be gone before the layer's memory is.
GamePropsLayer::~GamePropsLayer() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

bool GamePropsLayer::init() {
    if (!UILayer::init()) return false;
    if (Screen* screen = Screen::getCurrentScreen()) {
        const float fit = screen->getFitScreenScaleY();
        // The panel height follows the vertical fit and the fraction is cut off: a fit of 1.25
        // gives 790 * 1.25 = 987.5, stored as 987. This has to precede addChildItems, which sizes
        // both panels and places the list from it.
        if (fit != 1.0f && fit > 0) panelHeight = static_cast<int>(PANEL_HEIGHT * fit);
    }
    addChildItems();
    // Only string payloads are passed on; the string is the command that notificationCallback
    // compares.
    engine::NotificationCenter::getInstance()->addObserver(
        this,
        [this](const engine::NotificationObject& o) {
            if (o.isString()) notificationCallback(o.asString());
        },
        "propslistview");
    Player* player = Player::getInstance();
    if (Player::s_isAdLoaded && player->getIsShowADs()) {
        // Remembers that this screen hid the advertisement, so backCallback brings back only one
        // that was hidden here.
        adHidden = true;
        player->setIsShowADs(false);
        JniUtils::AdMobSetAdViewVisibility(false, AD_POSITION_TOP);
    }
    setTouchPenetrate(UIConstants::IS_DEBUG);
    starting = startPressed = false;
    return true;
}

void GamePropsLayer::addChildItems() {
    background = ResourceManager::getInstance()->createSprite(this, "Images/plist/UI/game_main_bg_1.jpg");
    if (!background) background = box(getContentSize().width, getContentSize().height);
    const engine::Size pic = background->getContentSize();
    const engine::Size win = getContentSize();
    // The larger of the two ratios makes the picture cover the whole layer; the other direction
    // may overhang. A 640 x 960 picture on a 640 x 1200 layer gets max(1, 1.25) = 1.25.
    if (pic.width > 0 && pic.height > 0) background->setScale(std::max(win.width / pic.width, win.height / pic.height));
    addChild(background);
    LayoutUtil::layoutParentCenter(background);

    panel = MenuWidgets::panel("game_main_bg_2.png", engine::Rect(20, 25, 534, 19), UIConstants::UI_BG_1_WIDTH,
                               static_cast<float>(panelHeight));
    addChild(panel, 1);
    LayoutUtil::layoutParentTop(panel, 0, -80);
    innerPanel = MenuWidgets::panel("game_pop_bg.png", engine::Rect(20, 30, 492, 417), UIConstants::UI_BG_2_WIDTH,
                                    static_cast<float>(panelHeight - 30));
    panel->addChild(innerPanel);
    LayoutUtil::layoutParentBottom(innerPanel, 0, 25);

    engine::Node* startBg = MenuWidgets::panel("game_btn_red_bg.png", engine::Rect(0, 0, 264, 110), 225, 105);
    engine::Node* startText = picture("game_start.png");
    startBg->addChild(startText, 1);
    LayoutUtil::layoutParentTop(startText, 0, -20);
    startButton = button(startBg, [this](engine::Ref* s) { startCallback(s); });
    addChild(startButton, 5);
    LayoutUtil::layoutParentBottom(startButton, 0, 20);
    registerMenuItem(startButton);

    engine::Node* rewardPicture = picture("game_reward_bg.png");
    const float progressWidth = rewardPicture->getContentSize().width + 40;
    progressBackground = MenuWidgets::panel("game_reward_bg.png", engine::Rect(10, 0, 100, 17), progressWidth, 14);
    startBg->addChild(progressBackground, 2);
    LayoutUtil::layoutParentBottom(progressBackground, -5, 37);
    countdownLabel = label("", BOLD_FONT, 0.5f);
    // The countdown and the attempts label replace each other; update switches between them.
    countdownLabel->setVisible(false);
    addAt(progressBackground, countdownLabel, progressWidth / 2, 7, 3);
    engine::Node* coin = picture("game_money.png");
    coin->setScale(0.5f);
    addAt(progressBackground, coin, 150, 7, 3);
    attemptsLabel = label("", SHADOW_FONT, 0.5f);
    attemptsLabel->setColor(ATTEMPTS_COLOR);
    startBg->addChild(attemptsLabel, 3);
    LayoutUtil::layoutParentBottom(attemptsLabel, 0, 20);

    Player* player = Player::getInstance();
    const int attempts = player->getGameAttempt();
    // Needs attemptsLabel and progressBackground, so it comes after both are built.
    setAttempts(attempts);
    const int trigger = player->getGoldTriggerTime();
    if (attempts == 0 && trigger != 0) {
        const std::tm a = localDate(trigger), b = localDate(TimeUtils::getServerCurTime());
        // With no counted rounds and a trigger time dated today, update starts running and shows
        // the time left until local midnight. A trigger from an earlier day leaves the plain count
        // on display. Year and day of year are compared together, because the day number alone
        // repeats every year.
        if (a.tm_year == b.tm_year && a.tm_yday == b.tm_yday) scheduleUpdate();
    }

    backButton = button(picture("game_back.png"), [this](engine::Ref* s) { backCallback(s); });
    addChild(backButton, 5);
    LayoutUtil::layoutParentBottom(backButton, -230, 40);
    registerMenuItem(backButton);

    std::snprintf(petPicture, sizeof(petPicture), "pet_%d.png", player->getRecSelectedPet());
    engine::Node* petHolder = box(120, 120);
    petSprite = picture(petPicture);
    petSprite->setScale(0.8f);
    petHolder->addChild(petSprite);
    LayoutUtil::layoutParentCenter(petSprite, 0, -5);
    engine::Node* myPet = picture("game_mypet.png");
    petHolder->addChild(myPet, 1);
    LayoutUtil::layoutParentBottom(myPet, 0, -15);
    petButton = button(petHolder, [this](engine::Ref* s) { myPetCallback(s); });
    addChild(petButton, 5);
    LayoutUtil::layoutParentBottom(petButton, 230, 40);
    registerMenuItem(petButton);

    // Ten keys, "0" to "9"; the list builds rows only up to its own row count, so surplus keys do
    // no harm.
    for (int i = 0; i <= 9; ++i) rowKeys.push_back(std::to_string(i));
    listView = GamePropsListView::create();
    listView->setSelectors(this, rowKeys, [this](engine::Ref* s) { petListCallback(s); }, nullptr);
    addChild(listView, 10);
    // 30 lower than the panel's own offset, so the first row clears the top bar that overlaps the panel.
    LayoutUtil::layoutParentTop(listView, 0, static_cast<float>((panelHeight - PANEL_HEIGHT) / -2 - 175 - LIST_TOP_BAR_CLEARANCE));
}

// Shows the count against the limit and rebuilds the bar, since its width is fixed when the panel
// is made. Half of the limit gives a bar of half the background's width; zero gives no bar at all,
// and progressBar is then null.
void GamePropsLayer::setAttempts(int attempts) {
    attemptsLabel->setString(format("%d/%d", attempts, GameConstants::GOLD_RUSH_LIMIT));
    const float width = progressBackground->getContentSize().width;
    if (progressBar) progressBar->removeFromParent();
    progressBar = nullptr;
    if (attempts > 0) {
        progressBar = MenuWidgets::panel("game_reward_line.png", engine::Rect(4, 4, 18, 4),
                                         static_cast<float>(attempts) * width / GameConstants::GOLD_RUSH_LIMIT,
                                         progressBackground->getContentSize().height);
        progressBackground->addChild(progressBar, 1);
        LayoutUtil::layoutParentLeft(progressBar);
    }
}

void GamePropsLayer::onEnter() {
    UILayer::onEnter();
    LayoutUtil::layoutParentCenter(this);
    // The invitation takes precedence, so the two overlays never open from the same onEnter call.
    if (GoldRush::shouldShowInvitation()) showGoldRushGuideLayer();
    else if (Player::getInstance()->getShouldShowGuideMark() == GUIDE_MARK_NEW_PLAYER) showNewPlayerGuide();
}

void GamePropsLayer::update(float) {
    const std::tm now = localDate(TimeUtils::getServerCurTime());
    // Counts down to 23:59:59 local time. At 21:14:30 this gives h = 2, m = 45, s = 29, and the
    // label reads 02h:45m. Seconds are not displayed but keep the countdown alive through the last
    // minute, when the label already reads 00h:00m.
    const int h = 23 - now.tm_hour, m = 59 - now.tm_min, s = 59 - now.tm_sec;
    if (h > 0 || m > 0 || s > 0) {
        attemptsLabel->setVisible(false);
        countdownLabel->setVisible(true);
        countdownLabel->setString(format("%02dh:%02dm", h, m));
        return;
    }
    // The day's last second: a new day of counted rounds begins.
    Player::getInstance()->setGameAttempt(0);
    setAttempts(0);
    attemptsLabel->setVisible(true);
    countdownLabel->setVisible(false);
    // Stops the updates so that the reset runs once and later rounds are not set back to zero.
    unscheduleUpdate();
}

// The rows update their contents first, then the list reloads without losing the scroll position.
// It does nothing before the list exists.
void GamePropsLayer::refreshPropsList(bool withInit) {
    if (!listView) return;
    listView->reloadData(withInit);
    listView->reloadKeepingOffset();
}

void GamePropsLayer::notificationCallback(const std::string& name) {
    // Both names redraw the rows and leave the snapshot alone, so charges already made for chosen
    // boosters stay in it.
    if (name == "reload" || name == "petchanged") {
        refreshPropsList(false);
    } else if (name == "reloadWithInit") {
        Player* p = Player::getInstance();
        // Takes the snapshot anew from the real amounts, which drops the provisional charges,
        // before the rows are redrawn with their init.
        p->setTempMoney(p->getRecMoney());
        p->setTempCrystal(p->getRecCrystal());
        refreshPropsList(true);
    } else if (name == "updateSelectedPet") {
        std::snprintf(petPicture, sizeof(petPicture), "pet_%d.png", Player::getInstance()->getRecSelectedPet());
        setFrame(petSprite, petPicture);
        refreshPropsList(false);
    } else if (name == "showpop") {
        engine::log("GamePropsLayer--showpop--crystal--not--engough");
        // The dialog's first action opens the diamond shop; the null second action means that
        // declining calls nothing on this screen.
        MenuFlow::showDialog(this, &GamePropsLayer::storeCallback, static_cast<void (GamePropsLayer::*)()>(nullptr),
                                text("popup20"));
    } else if (name == "showpetpop") {
        MenuFlow::showPetDetails(Player::getInstance()->getRecSelectedPet(), true);
    } else if (name == "gamestart") {
        // Resumes a start that waited on the rare offer. It enters after beginStart, so no second
        // heart is taken and the snapshot is not written again.
        gameStartAction();
    }
}

void GamePropsLayer::startCallback(engine::Ref*) {
    // startPressed blocks a second press while a start is under way, which would otherwise take
    // another heart.
    if (MenuFlow::isLayerSwitching() || startPressed) return;
    startPressed = true;
    startButton->setEnabled(false);
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    beginStart(true);
}

// Checks hearts first, then commits, then takes the heart. With commit false, as the guide calls
// it, the real coins and diamonds stay untouched, no purchase statistics are sent and starting
// stays false.
void GamePropsLayer::beginStart(bool commit) {
    Player* player = Player::getInstance();
    if (player->getRecHoney() == 0) {
        engine::log("Run out of honey!");
        MenuFlow::switchToLayer(MenuScreens::BUY_HEARTS);
        // Nothing has been charged at this point, so the button is released and the player can
        // press start again after getting hearts.
        startButton->setEnabled(true);
        startPressed = false;
        return;
    }
    if (commit) {
        // The provisional spending becomes real here: with 500 coins and a booster charged at 120,
        // the snapshot holds 380 and that becomes the balance.
        player->setRecMoney(player->getTempMoney());
        player->setRecCrystal(player->getTempCrystal());
    }
    // Starts the hearts recovery when the hearts were full.
    player->consumeHoneyForRound();
    if (commit) {
        starting = true;
        // Runs after the write-back because the statistics log prints the real balances, which
        // should already include the purchases.
        listView->statisticsBuyBuff();
        engine::log("GamePropsLayer--Statistics------------------------->over");
    }
    // The offer is skipped only when both flags are on; having just one of them still leads to it.
    if (player->getToolMagicPopEnabled() && player->getToolPowerPopEnabled()) {
        gameStartAction();
        return;
    }
    MenuFlow::setCurrentLayerTouchEnable(false);
    player->setGameStatus(GameStatus::STATUS_RARE_BOOSTER_OFFER);
    showRarePropsLayer();
}

void GamePropsLayer::gameStartAction() {
    MenuFlow::setCurrentLayerTouchEnable(false);
    setTouchEnabled(false);
    MenuFlow::postTopBar("updatePowerAndAnimation");
    if (Player::getInstance()->getToolRandomEnabled()) {
        // The kind is drawn and stored before the list is told to refresh the random row, so the
        // refresh happens with the result already in the profile.
        Player::getInstance()->setToolRandomType(getRandomToolIndex());
        listView->reloadRandomItem();
    }
    scheduleOnce([this](float dt) { waitingPane(dt); }, WAITING_PANE_DELAY, "propsWaitingPane");
    scheduleOnce([this](float dt) { showGameScene(dt); }, ROUND_DELAY, "propsShowGameScene");
    engine::log("======GamePropsLayer==startCallBack==");
}

int GamePropsLayer::getRandomToolIndex() {
    Random random(engine::Clock::get().nowMillis());
    // The draw is shifted by one, so it counts from 1 rather than 0 before it is mapped to a kind.
    // With the weights 60, 20, 10, 60, 20, 10 the total is 180.
    return LotteryManager::randomToolForDraw(random.nextInt(LotteryManager::getRandomToolsTotalPros()) + 1);
}

// A running total over the weights: n = 2 gives 60 + 20 + 10 = 90. A negative n gives 0, and an n
// past the last kind gives the full total.
int GamePropsLayer::getToolProbabilites(int n) {
    int sum = 0;
    for (int i = 0; i <= n && i < LotteryManager::RANDOM_TOOL_KINDS; ++i) sum += LotteryManager::getRandomToolsPros(i);
    return sum;
}

void GamePropsLayer::showRarePropsLayer() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    PropsDialogLayer* offer = scene ? PropsDialogLayer::create() : nullptr;
    if (!offer) {
        // The heart is already spent here, so without an offer the round simply goes ahead.
        gameStartAction();
        return;
    }
    scene->addChild(offer, 100);
    LayoutUtil::layoutParentLeftBottom(offer);
}

void GamePropsLayer::showGoldRushGuideLayer() {
    engine::log("GamePropsLayer: gold-rush invitation");
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    GoldRushGuideLayer* invitation = scene ? GoldRushGuideLayer::create(this) : nullptr;
    if (!invitation) {
        engine::log("GamePropsLayer: the gold-rush invitation could not be shown");
        return;
    }
    // The invitation can leave this screen through the ordinary back path; backCallback ignores
    // its sender, so null is fine.
    invitation->setBackAction([this] { backCallback(nullptr); });
    scene->addChild(invitation, 1000);
    LayoutUtil::layoutParentLeftBottom(invitation);
}

void GamePropsLayer::bingoAttemp() { Player::getInstance()->addGameAttempt(); }

void GamePropsLayer::storeCallback() { MenuFlow::openDiamondShop(); }

void GamePropsLayer::waitingPane(float) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (WaitingPane* pane = WaitingPane::create()) {
        scene->addChild(pane, WAITING_PANE_Z);
        LayoutUtil::layoutParentLeftBottom(pane);
    }
}

void GamePropsLayer::showGameScene(float) {
    // The round is created before the music stops and the scene is replaced, so a failed creation
    // leaves the current scene in place.
    GameScene* round = GameScene::create(0);
    if (!round) {
        engine::log("GamePropsLayer: the round could not be created");
        return;
    }
    SoundPlayer::stopBGMusic();
    engine::Director::getInstance()->replaceScene(round);
}

void GamePropsLayer::backCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    engine::log("======GamePropsLayer==backCallBack==");
    Player* player = Player::getInstance();
    // Marks the snapshot as void; onKeyBackClicked reads negative amounts as a screen that has
    // already been left.
    player->setTempMoney(-1);
    player->setTempCrystal(-1);
    MenuFlow::postTopBar("updateAll");
    // In this status the screen gives way to the friends' ranking instead of being removed from
    // the layer below.
    if (player->getGameStatus() == GameStatus::STATUS_NEW_GAME) {
        MenuFlow::switchToLayer(MenuScreens::FRIENDS_RANK);
        return;
    }
    if (Player::s_isAdLoaded && !player->getIsShowADs() && adHidden) {
        player->setIsShowADs(true);
        adHidden = false;
        JniUtils::AdMobSetAdViewVisibility(true, AD_POSITION_TOP);
    }
    MenuFlow::removeLayer(this);
}

bool GamePropsLayer::onKeyBackClicked() {
    Player* player = Player::getInstance();
    if (player->getGameStatus() == GameStatus::STATUS_NEW_GAME) {
        // After the first back both amounts are -1, so further key presses do nothing. The result
        // is false here even when the press was acted on.
        if ((player->getTempMoney() >= 0 || player->getTempCrystal() >= 0) && !starting && !startPressed)
            backCallback(nullptr);
        return false;
    }
    // Outside a new game the key also waits for touches to be enabled and for layer switches to
    // finish, and returns true once handled.
    if (isTouchEnabled() && !starting && !startPressed && !MenuFlow::isLayerSwitching()) {
        backCallback(nullptr);
        return true;
    }
    return false;
}

void GamePropsLayer::petListCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    engine::log("======GamePropsLayer==petListCallback==");
    MenuFlow::switchToLayer(MenuScreens::PET_LIST);
}

void GamePropsLayer::myPetCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    engine::log("======GamePropsLayer==myPetCallBack==");
    MenuFlow::switchToLayer(MenuScreens::PET_LIST);
}

// First of three chained steps: its callback selects row 2 and opens the second, whose callback
// selects row 5 and opens the third, which points at the start button.
void GamePropsLayer::showNewPlayerGuide() {
    engine::log("===GamePropsLayer showNewPlayerGuide===");
    showGuideStep(this, &GamePropsLayer::guideProps1Callback,
                  {"guide_choose_props", 22, 21, 23, engine::Rect(-75, 243, 350, 60), engine::Rect(187.5f, 219, 135, 192),
                   engine::Rect(0, 61, 485, 105), nullptr});
}

void GamePropsLayer::showProps2Guide() {
    showGuideStep(this, &GamePropsLayer::guideProps2Callback,
                  {"guide_choose_props2", 25, 24, 26, engine::Rect(50, -72, 340, 60), engine::Rect(-202.5f, -66, 135, 192),
                   engine::Rect(0, -255, 485, 105), "wee_left.png"});
}

void GamePropsLayer::showStartGameGuide() {
    // The start button's rectangle, a little wider.
    const engine::Rect start = startButton->getBoundingBox();
    // The hole reaches 5 further left and keeps the right edge: a button at x = 200, 225 wide,
    // gives x = 195 and width 230.
    const engine::Rect hole(start.getMinX() - 5, start.getMinY() + 4, start.size.width + 5, start.size.height);
    showGuideStep(this, &GamePropsLayer::guideGameCallback,
                  {"guide_start_game", 19, 18, 20, engine::Rect(100, 235, 370, 60), engine::Rect(400, 40, 135, 192), hole,
                   nullptr});
}

void GamePropsLayer::guideProps1Callback() {
    listView->setPropsSelected(GUIDE_FIRST_ROW);
    showProps2Guide();
}

void GamePropsLayer::guideProps2Callback() {
    listView->setPropsSelected(GUIDE_SECOND_ROW);
    showStartGameGuide();
}

void GamePropsLayer::guideGameCallback() {
    startButton->setEnabled(false);
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    // Joins the normal start without the commit, so the guide's two boosters cost nothing.
    beginStart(false);
}

// Accepts start presses again once a layer switch has ended.
void GamePropsLayer::endLayerSwitching() { startPressed = false; }
