/*
 * Builds the ranking screen once in init and asks the server for the ranking each time the screen
 * enters the stage. The command's callback stores the answer in Player and sets isRankAnswered;
 * the done callback then rebuilds the list, restarts the countdown and, the first time, goes on to
 * a guide or a pop-up. Commands share one channel that takes a single batch at a time, so sending
 * can be refused and the sender must then delete its command. Screens open through the menu root
 * when there is one; without it a few are opened directly.
 */
#include "Classes/UI/FriendsRankLayer.h"

#include "Classes/Net/CmdSender.h"
#include "Classes/Net/NetworkUpdater.h"
#include "Classes/Player/Player.h"
#include "Classes/Round/GameScene.h"
#include "Classes/Scenes/GameStatus.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/AddFriendsLayer.h"
#include "Classes/UI/BuyDiamondsLayer2.h"
#include "Classes/UI/DailyBonusLayer.h"
#include "Classes/UI/FriendsDetailsLayer.h"
#include "Classes/UI/FriendsRankListView.h"
#include "Classes/UI/GuideBaseLayer.h"
#include "Classes/UI/LastWeekRankLayer.h"
#include "Classes/UI/MenuScreens.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/UI/SocialWidgets.h"
#include "Classes/UI/UIBackgroundLayer.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "Classes/Utils/SimpleDialogLayer.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "framework/Layer/UIConstants.h"
#include "framework/Layout/LayoutUtil.h"
#include "framework/Layout/Screen.h"
#include "framework/Utils/TimeUtils.h"

#include <algorithm>
#include <ctime>

namespace {
const engine::Rect MAIN_BG_INSETS(20, 25, 534, 19);
const engine::Rect POP_BG_INSETS(20, 30, 492, 417);
// Room kept free for the menu root's top bar, the row of buttons below the panel and the panel's title.
constexpr float TOP_BAR_SPACE = 205, BOTTOM_SPACE = 135, TITLE_SPACE = 70;
constexpr float BUTTON_ROW_Y = 70, SIDE_BUTTON_OFFSET = 215;
constexpr float POPUP_RETRY_SECONDS = 0.1f;
constexpr float RANK_RETRY_SECONDS = 0.5f;
constexpr float LIST_MARGIN = 20;
constexpr float DAY_BOX_WIDTH = 150, DAY_BOX_HEIGHT = 30, DAY_BOX_PADDING = 6;
constexpr float COUNTDOWN_SCALE = 0.5f;
constexpr const char* HEART_GIFT_TYPE = "honey";
constexpr int HEART_GIFT_AMOUNT = 1;

engine::Node* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

// Accepts null, so callers can pass the result of a create() straight in. Without a running scene
// the pop-up is not attached to anything.
void addPopup(engine::Node* popup) {
    if (!popup) return;
    if (engine::Node* scene = runningScene()) {
        scene->addChild(popup, UIConstants::TAG_UI_POPUP_LAYER);
        LayoutUtil::layoutParentLeftBottom(popup);
    }
}

// The result has no year: the last second of December reads "12-31 23:59:59", 14 characters and
// the terminator, well inside the 32 bytes.
std::string activityTime(long long seconds) {
    const std::tm t = TimeUtils::toLocalTime(seconds);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%m-%d %H:%M:%S", &t);
    return buffer;
}
}  // namespace

FriendsRankLayer* FriendsRankLayer::create() {
    auto* layer = new FriendsRankLayer();
    // A layer whose init fails is deleted here and the caller gets null. A good one is
    // autoreleased, so the caller has to add it to a parent or retain it to keep it.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The observer added in init captures this, so it has to be gone before the object is; a later
// notification would otherwise call into freed memory.
FriendsRankLayer::~FriendsRankLayer() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

bool FriendsRankLayer::init() {
    if (!UILayer::init()) return false;
    if (Screen* screen = Screen::getCurrentScreen()) {
        // Has to come before addChildItems, which reads panelHeight. With a fit scale of 1.2 the
        // wanted height becomes 790 * 1.2 = 948.
        if (screen->getFitScreenScaleY() != 1.0f) panelHeight = PANEL_HEIGHT * screen->getFitScreenScaleY();
    }
    addChildItems();
    // Registered from init to the destructor, not from onEnter to onExit, so notifications also
    // arrive while the screen is off the stage.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](const engine::NotificationObject& o) { notificationCallback(o); }, "propslistview");
    return true;
}

void FriendsRankLayer::addChildItems() {
    using namespace MenuWidgets;
    background = engine::Sprite::create("Images/plist/UI/game_main_bg_1.jpg");
    if (background) addChild(background);
    // The wanted height gives way to the room there is: in a layer 960 high, 960 - 205 - 135
    // leaves 620, which is less than 790, so the panel becomes 620 high.
    const float height = std::min(panelHeight, getContentSize().height - TOP_BAR_SPACE - BOTTOM_SPACE);
    panel = MenuWidgets::panel("game_main_bg_2.png", MAIN_BG_INSETS, UIConstants::UI_BG_1_WIDTH, height);
    addChild(panel);
    innerPanel = MenuWidgets::panel("game_pop_bg.png", POP_BG_INSETS, UIConstants::UI_BG_2_WIDTH, height - TITLE_SPACE - 20);
    addChild(innerPanel);
    title = label(text("title04"), SHADOW_FONT, 0.9f);
    addChild(title, 2);
    dayBox = MenuWidgets::panel("game_day_bg.png", engine::Rect(10, 5, 130, 20), DAY_BOX_WIDTH, DAY_BOX_HEIGHT);
    addChild(dayBox, 2);
    countdownLabel = label("", PLAIN_FONT, COUNTDOWN_SCALE);
    addAt(dayBox, countdownLabel, DAY_BOX_WIDTH / 2, 16, 1);
    // Fills the label with a blank time until the server's answer brings the real one.
    showCountdown(format(text("title07").c_str(), " "));

    engine::Node* startContent = MenuWidgets::panel("game_btn_start_bg.png", engine::Rect(0, 0, 220, 96), 260, 100);
    addAt(startContent, picture("game_start.png"), 130, 55, 1);
    startButton = button(startContent, [this](engine::Ref* s) { startCallback(s); });
    startButton->setName("start");
    addChild(startButton, 3);
    registerMenuItem(startButton);
    addFriendButton = button(picture("game_add_friend.png"), [this](engine::Ref* s) { addFriendCallback(s); });
    addFriendButton->setName("add_friend");
    addChild(addFriendButton, 3);
    registerMenuItem(addFriendButton);
    summonButton = button(picture("game_add_pet.png"), [this](engine::Ref* s) { summonPetCallback(s); });
    summonButton->setName("summon_pets");
    addChild(summonButton, 3);
    registerMenuItem(summonButton);
    // The order matters: rebuildList places the list by the position and size of innerPanel, which
    // layout has to set first.
    layout();
    rebuildList();
}

// Places the fixed parts; the list is placed by rebuildList. For a panel 620 high the centre is at
// 135 + 310 = 445 and the top at 755. The inner panel, 530 high and centred at 420, then spans 155
// to 685, leaving 70 for the title above it and 20 below it.
void FriendsRankLayer::layout() {
    const engine::Size size = getContentSize();
    const float cx = size.width / 2;
    if (background) {
        const engine::Size pic = background->getContentSize();
        // The larger ratio makes the picture cover the whole layer, cutting off what sticks out:
        // 640 x 960 in 768 x 1024 gives 1.2 and 1.07, so 1.2 is used. The size check avoids
        // dividing by zero.
        if (pic.width > 0 && pic.height > 0) background->setScale(std::max(size.width / pic.width, size.height / pic.height));
        background->setPosition(engine::Point(cx, size.height / 2));
    }
    // The ranking fills the room between the top bar and the row of buttons at the bottom.
    const float height = panel->getContentSize().height;
    const float panelY = BOTTOM_SPACE + height / 2;
    panel->setPosition(engine::Point(cx, panelY));
    const float innerY = panelY - (TITLE_SPACE - 20) / 2;
    innerPanel->setPosition(engine::Point(cx, innerY));
    const float top = BOTTOM_SPACE + height;
    title->setPosition(engine::Point(cx - 70, top - TITLE_SPACE / 2 - 5));
    dayBox->setPosition(engine::Point(cx + 175, top - TITLE_SPACE / 2 - 5));
    startButton->setPosition(engine::Point(cx, BUTTON_ROW_Y));
    addFriendButton->setPosition(engine::Point(cx - SIDE_BUTTON_OFFSET, BUTTON_ROW_Y));
    summonButton->setPosition(engine::Point(cx + SIDE_BUTTON_OFFSET, BUTTON_ROW_Y));
}

// Replaces the whole view instead of updating it. If the new one can't be created listView stays
// null, which is why the row callbacks and the refreshes test it.
void FriendsRankLayer::rebuildList() {
    if (listView) listView->removeFromParent();
    listView = FriendsRankListView::create();
    if (!listView) return;
    listView->setSelectors(this, &FriendsRankLayer::sendBeeCallback, &FriendsRankLayer::questCallback,
                           &FriendsRankLayer::photoCallback, &FriendsRankLayer::petCallback);
    // The list's view is as high as the inner panel allows, its rows from the top.
    const engine::Size inner = innerPanel->getContentSize();
    // Set before the position, which is worked out from the resulting view size. With an inner
    // panel 530 high the list is given 510, and its top edge lies 10 below the panel's top edge
    // whatever height getViewSize reports.
    listView->setViewHeight(inner.height - LIST_MARGIN);
    addChild(listView, LIST_Z_ORDER);
    listView->setPosition(engine::Point(innerPanel->getPositionX(),
                                        innerPanel->getPositionY() + inner.height / 2 - LIST_MARGIN / 2 - listView->getViewSize().height / 2));
}

void FriendsRankLayer::onEnter() {
    UILayer::onEnter();
    // Runs on each entry, so coming back to the screen refreshes the ranking; entryShown keeps the
    // pop-ups and guides from coming again.
    getWeeklyRankCmd();
}

void FriendsRankLayer::onExit() {
    unschedule("timeLeft");
    // Must be cleared together with the timer: startCountdown schedules a new one just when this
    // is false, so a stale true would leave the label standing still after the next entry.
    countingDown = false;
    UILayer::onExit();
}

void FriendsRankLayer::getWeeklyRankCmd() {
    // Without a session the server refuses every command: the player's own row is all there is to show.
    if (Player::getInstance()->getSessionId().empty()) {
        engine::log("FriendsRankLayer: not logged in, the ranking is not asked for");
        return;
    }
    // Another screen's exchange may still be under way (entering from a round's result, say): the ranking is asked
    // for once it is over.
    if (SocialWidgets::isChannelBusy()) {
        scheduleOnce([this](float) { getWeeklyRankCmd(); }, RANK_RETRY_SECONDS, "rankRetry");
        return;
    }
    GetWeeklyRankCmd* cmd = CmdSender::getInstance()->getGetWeeklyRankCmd();
    // Two callbacks work in turn: the command's own one reads the output and deletes the command,
    // the final one acts on the result when the batch is over.
    cmd->setCallBackParams(this, &FriendsRankLayer::getWeeklyRankCmdCallback);
    NetworkUpdater::getInstance()->setFinalCallBackParams(this, &FriendsRankLayer::getWeeklyRankCmdDone);
    if (!CmdSender::getInstance()->sendCommands(1, cmd)) {
        engine::log("FriendsRankLayer: the ranking was not asked for, the channel refused it");
        // The final callback sits in the shared NetworkUpdater, so it is taken back, or the end of
        // another screen's batch could call this one. The refused command gets no callback and is
        // deleted here.
        NetworkUpdater::getInstance()->setFinalCallBackParams(static_cast<Layer*>(nullptr), nullptr);
        delete cmd;
    }
}

void FriendsRankLayer::getWeeklyRankCmdCallback(Cmd* cmd) {
    auto* out = static_cast<GetWeeklyRankCmd*>(cmd)->getOutput();
    // On an error nothing in Player changes and isRankAnswered stays false, so the done callback
    // leaves the present list and countdown as they are.
    if (out->isOk()) {
        Player* player = Player::getInstance();
        player->setPlayerRankInfo(out->players);
        player->setGiftNum(out->giftNum);
        player->setMsgNum(out->msgNum);
        // Posted after setGiftNum, so that whoever handles it finds the new number in Player.
        engine::NotificationCenter::getInstance()->postNotification("uimainlayertop", engine::NotificationObject("updateGiftNum"));
        showLastWeek = out->showLastWeek;
        isRankAnswered = true;
    }
    delete cmd;
}

void FriendsRankLayer::getWeeklyRankCmdDone() {
    if (!isRankAnswered) return;
    // Used up here, so that a later request that fails isn't taken for an answered one.
    isRankAnswered = false;
    rebuildList();
    startCountdown(TimeUtils::s_nextCalcRankTime - TimeUtils::s_serverTimeNow);
    // Pop-ups and guides belong to entering the screen; a reload (after a friend was deleted) only refreshes.
    if (entryShown) return;
    entryShown = true;
    showEntryItems();
}

void FriendsRankLayer::showEntryItems() {
    // The menu root takes no new screen while one is still opening, and a guide measures the buttons only once
    // the screen stands at its full size: both wait for the opening to end.
    if (UIBackgroundLayer* root = UIBackgroundLayer::peekInstance(); root && getParent() == root && root->isLayerSwitching()) {
        scheduleOnce([this](float) { showEntryItems(); }, POPUP_RETRY_SECONDS, "entryItems");
        return;
    }
    // A player with a guide still ahead gets that guide in place of the pop-ups: a negative mark
    // leads to the pop-ups, 0 to the enter-game guide, 1 to the gift guide. With a higher mark
    // nothing is shown.
    const int guideMark = Player::getInstance()->getShouldShowGuideMark();
    if (guideMark < 0) showDuePopups();
    else if (guideMark == GUIDE_ENTER_GAME) showEnterGameGuide();
    else if (guideMark == GUIDE_SOCIAL) showGiftsGuide();
}

// Under a day the label ticks; with a day or more left a fixed text is enough. The flag prevents a
// second timer when a reload comes while the label is already ticking.
void FriendsRankLayer::startCountdown(int secondsLeft) {
    if (secondsLeft < TimeUtils::ONE_DAY) {
        if (!countingDown) schedule([this](float dt) { updateTimeLeft(dt); }, "timeLeft");
        countingDown = true;
        // Fills the label at once instead of waiting for the timer's first call.
        updateTimeLeft(0);
    } else {
        showCountdown(MenuWidgets::format(MenuWidgets::text("title07").c_str(), TimeUtils::getDisplayTime(secondsLeft).c_str()));
    }
}

void FriendsRankLayer::showCountdown(const std::string& text) {
    if (!countdownLabel) return;
    countdownLabel->setString(text);
    // A longer text shrinks to stay inside its box.
    const float width = countdownLabel->getContentSize().width;
    const float room = DAY_BOX_WIDTH - 2 * DAY_BOX_PADDING;
    // The box leaves 150 - 2 * 6 = 138 for the text. A text 200 wide takes 100 at the usual 0.5
    // and keeps that scale; one 300 wide would take 150, so it gets 138 / 300 = 0.46.
    countdownLabel->setScale(width * COUNTDOWN_SCALE > room && width > 0 ? room / width : COUNTDOWN_SCALE);
}

// Reads the time anew on each call instead of counting down a stored number. A negative value
// leaves the label as it is and the timer running.
void FriendsRankLayer::updateTimeLeft(float) {
    const int left = TimeUtils::getSecsToNextCalcRank();
    if (left < 0 || !countdownLabel) return;
    if (left < TimeUtils::ONE_DAY) {
        showCountdown(MenuWidgets::format(MenuWidgets::text("title09").c_str(), TimeUtils::getDisplayTime(left).c_str()));
        return;
    }
    // Reached when a day or more is left again, as when the time of the next ranking has moved on:
    // the timer ends and the fixed text returns.
    unschedule("timeLeft");
    countingDown = false;
    showCountdown(MenuWidgets::format(MenuWidgets::text("title07").c_str(), TimeUtils::getDisplayTime(left).c_str()));
}

void FriendsRankLayer::showDuePopups() {
    if (BuyDiamondsLayer2::s_bHasTapjoyDone && BuyDiamondsLayer2::s_iTapjoyAmount > 0 && !SocialWidgets::isChannelBusy()) {
        Player* player = Player::getInstance();
        const int amount = BuyDiamondsLayer2::s_iTapjoyAmount;
        // The command carries the new totals, not the increase: with 30 crystals and a report of 5
        // it sends 35 and the money unchanged.
        BuyCrystalOrMoneyCmd* cmd = CmdSender::getInstance()->getBuyCrystalOrMoneyCmd(player->getRecMoney(), player->getRecCrystal() + amount);
        cmd->setCallBackParams(this, &FriendsRankLayer::buyCrystalOrMoneyCmdCallback);
        // The last-week request waits for this batch's end: the channel takes one batch at a time and would
        // refuse (and lose) a second one sent now.
        NetworkUpdater::getInstance()->setFinalCallBackParams(this, &FriendsRankLayer::offerWallCreditDone);
        if (CmdSender::getInstance()->sendCommands(1, cmd)) {
            // The report is cleared only once the channel has taken the command. The amount lives
            // on in offerWallAmount for the answer, and offerWallCreditDone goes on to the pop-up.
            BuyDiamondsLayer2::s_bHasTapjoyDone = false;
            BuyDiamondsLayer2::s_iTapjoyAmount = 0;
            offerWallAmount = amount;
            return;
        }
        // The report stays for the next visit; the screen goes on without it.
        NetworkUpdater::getInstance()->setFinalCallBackParams(static_cast<Layer*>(nullptr), nullptr);
        delete cmd;
    }
    showPopupAfterCredit();
}

void FriendsRankLayer::buyCrystalOrMoneyCmdCallback(Cmd* cmd) {
    if (cmd->getOutput()->isOk()) {
        Player* player = Player::getInstance();
        // Player's own balance grows only after the server has agreed, by the amount remembered
        // when the command was sent.
        player->addRecCrystal(offerWallAmount);
        SoundPlayer::play(SOUND_COIN_COST, 1, 0);
        // Negative temporary figures mean that there is no snapshot; zero counts as one. While
        // there is one the credit has to be added to it as well, and the top bar is told to show
        // the temporary figures, not the real ones.
        const bool snapshot = player->getTempMoney() >= 0 || player->getTempCrystal() >= 0;
        if (snapshot) player->setTempCrystal(player->getTempCrystal() + offerWallAmount);
        engine::NotificationCenter::getInstance()->postNotification(
            "uimainlayertop", engine::NotificationObject(snapshot ? "updateTempMoneyAndCrystal" : "updateAll"));
    } else {
        engine::log("FriendsRankLayer: the server refused the offer-wall credit (errno %d)", cmd->getOutput()->getErrorNo());
    }
    offerWallAmount = 0;
    delete cmd;
}

void FriendsRankLayer::offerWallCreditDone() {
    // Cleared here as well as in the command's callback, so no amount is left over even if the
    // batch ends without that callback.
    offerWallAmount = 0;
    showPopupAfterCredit();
}

// Shows at most one kind of pop-up, in this order: last week's ranking, the daily bonus, the
// activities. What is passed over has to wait for another run of this method.
void FriendsRankLayer::showPopupAfterCredit() {
    Player* player = Player::getInstance();
    // The menu root takes no new screen while one is still opening: the pop-up waits for it.
    if (UIBackgroundLayer* root = UIBackgroundLayer::peekInstance(); root && getParent() == root && root->isLayerSwitching()) {
        scheduleOnce([this](float) { showPopupAfterCredit(); }, POPUP_RETRY_SECONDS, "duePopup");
        return;
    }
    if (showLastWeek) {
        // Cleared before opening, so the same answer can't bring the pop-up up twice.
        showLastWeek = false;
        UIBackgroundLayer* root = UIBackgroundLayer::peekInstance();
        if (root && getParent() == root) {
            root->switchToLayer(SCREEN_LAST_WEEK);
        } else if (LastWeekRankLayer* last = LastWeekRankLayer::create()) {
            // Added straight to the scene, the pop-up has no menu root to manage it, so the
            // touches of this screen are turned off and the pop-up is told who opened it.
            setMainTouches(false);
            last->setOpenerLayer(this);
            addPopup(last);
        }
    } else if (player->isNeedShowRewardLayer()) {
        // Modal and transient: the bonus removes itself when closed.
        addPopup(DailyBonusLayer::create());
    } else if (!player->getHasShowEvnet()) {
        // Set before the list is looked at, so an empty list of activities uses up the showing
        // too.
        player->setHasShowEvent(true);
        showActivities();
    }
}

void FriendsRankLayer::showActivities() {
    for (const ActivityInfo& a : Player::getInstance()->getActivityInfo()) {
        SimpleDialogLayer* dialog = SimpleDialogLayer::create();
        if (!dialog) continue;
        // Null target and callbacks: these dialogs just inform, and nothing here waits for their
        // closing. With several activities all the dialogs are added at once, not one after
        // another.
        dialog->setParameters(DIALOG_TYPE_ACTIVITY, static_cast<Layer*>(nullptr), nullptr, nullptr);
        const std::string text = MenuWidgets::format(MenuWidgets::text("ACTIVITY_DESCRIBE").c_str(), a.description.c_str(),
                                                     activityTime(a.startTime).c_str(), activityTime(a.endTime).c_str());
        dialog->setDialogContent(a.name, text, MenuWidgets::text("button04"));
        addPopup(dialog);
    }
}

void FriendsRankLayer::setMainTouches(bool enabled) {
    // Both are set because this screen can also stand on its own, without a menu root to pass the
    // change on.
    if (UIBackgroundLayer* root = UIBackgroundLayer::peekInstance()) root->setCurrrentLayerTouchEnable(enabled);
    setTouchEnabled(enabled);
}

// Pet and photo changes are refreshed in the existing list. A deleted friend needs a new ranking
// from the server, so the row stays until the answer arrives. Other messages are ignored.
void FriendsRankLayer::notificationCallback(const engine::NotificationObject& object) {
    if (object.equals("updateSelectedPet")) {
        if (listView) listView->refreshPetInfo();
    } else if (object.equals("deleteFriend")) {
        // getDetailsLayer gives null once the pop-up has left the scene, so it isn't closed a
        // second time; the reference is dropped after that.
        if (FriendsDetailsLayer* details = getDetailsLayer()) SocialWidgets::closePopup(details);
        detailsLayer.reset();
        getWeeklyRankCmd();
    } else if (object.equals("photodown")) {
        if (listView) listView->refreshPhotoInfo();
    }
}

void FriendsRankLayer::sendBeeCallback(engine::Ref* sender) {
    if (UIBackgroundLayer* root = UIBackgroundLayer::peekInstance(); root && root->isLayerSwitching()) return;
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item || !listView) return;
    // The tag of a row's button is its index in getRows(): with three rows 0 to 2 are accepted,
    // and -1 or 3 is turned away.
    const int row = item->getTag();
    const auto& rows = listView->getRows();
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    // The dialog is answered later, so the choice is kept until then: the receiver's id in Player
    // for the command, the row here for the refresh after the answer.
    sendBeeRow = row;
    Player::getInstance()->setBeeReceiverID(rows[static_cast<std::size_t>(row)].owner);
    SimpleDialogLayer* dialog = SimpleDialogLayer::create();
    if (!dialog) return;
    dialog->setParameters(DIALOG_TYPE_CONFIRM, this, &FriendsRankLayer::sendBeeConfirmCallback,
                          static_cast<void (FriendsRankLayer::*)()>(nullptr));
    dialog->setDialogContent("", MenuWidgets::format(MenuWidgets::text("popup02").c_str(), rows[static_cast<std::size_t>(row)].ownerName.c_str()),
                             MenuWidgets::text("button19"));
    addPopup(dialog);
}

// No final callback is set: sendGiftCmdCallback does all that is needed and deletes the command.
// If the channel refuses it, that callback won't come and the command is deleted here.
void FriendsRankLayer::sendBeeConfirmCallback() {
    SendGiftCmd* cmd =
        CmdSender::getInstance()->getSendGiftCmd(Player::getInstance()->getBeeReceiverID(), HEART_GIFT_TYPE, HEART_GIFT_AMOUNT);
    cmd->setCallBackParams(this, &FriendsRankLayer::sendGiftCmdCallback);
    if (!CmdSender::getInstance()->sendCommands(1, cmd)) {
        engine::log("FriendsRankLayer: the heart was not sent, another exchange is in flight");
        delete cmd;
    }
}

void FriendsRankLayer::sendGiftCmdCallback(Cmd* cmd) {
    if (cmd->getOutput()->isOk() && listView) listView->refreshSendBeeInfo(sendBeeRow);
    else if (!cmd->getOutput()->isOk()) engine::log("FriendsRankLayer: the heart was refused (errno %d)", cmd->getOutput()->getErrorNo());
    delete cmd;
}

void FriendsRankLayer::startCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    openScreen(SCREEN_BOOSTERS);
}

void FriendsRankLayer::addFriendCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    openScreen(SCREEN_ADD_FRIENDS);
}

void FriendsRankLayer::summonPetCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    openScreen(SCREEN_SUMMON);
}

void FriendsRankLayer::petCallback(engine::Ref*) { openScreen(SCREEN_PET_LIST); }

void FriendsRankLayer::questCallback(engine::Ref*) { openScreen(SCREEN_TASKS); }

void FriendsRankLayer::photoCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    // An open details pop-up blocks another one, so a quick second tap does nothing.
    if (!item || !listView || getDetailsLayer()) return;
    const int row = item->getTag();
    // Unlike in sendBeeCallback this is a copy of the rows, so the row stays valid whatever
    // opening the pop-up does to the list. The address passed on below is good until this method
    // returns.
    auto rows = listView->getRows();
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    FriendsDetailsLayer* details = nullptr;
    UIBackgroundLayer* root = UIBackgroundLayer::peekInstance();
    if (root && getParent() == root) {
        // The root opens the pop-up over its dimming layer; the row is handed to the screen it made.
        if (root->isLayerSwitching()) return;
        SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
        root->switchToLayer(SCREEN_FRIEND_DETAILS);
        // The root gives no result for the switch, so its current layer is checked: if that isn't
        // a details pop-up, there is nothing to fill and the tap ends here.
        details = dynamic_cast<FriendsDetailsLayer*>(root->getCurrentLayer());
        if (!details) return;
    } else {
        details = FriendsDetailsLayer::create();
        if (!details) return;
        addPopup(details);
    }
    detailsLayer.reset(details);
    details->setPlayerDetails(&rows[static_cast<std::size_t>(row)]);
}

FriendsDetailsLayer* FriendsRankLayer::getDetailsLayer() const {
    // The pop-up closes itself; once it has left the scene it counts as closed.
    return detailsLayer && detailsLayer->getParent() ? detailsLayer.get() : nullptr;
}

// Ignores the request while the root is still switching. The booster screen is handled first, as
// it may lead straight into a round; after that the root opens whatever was asked for.
void FriendsRankLayer::openScreen(int screenId) {
    UIBackgroundLayer* root = UIBackgroundLayer::peekInstance();
    if (root && root->isLayerSwitching()) return;
    if (screenId == SCREEN_BOOSTERS) {
        // In this status the root is asked to replace this layer, in place of the usual
        // switchToLayer below.
        if (root && Player::getInstance()->getGameStatus() == GameStatus::STATUS_NEW_GAME) {
            root->removeLayerForGamePropsLayer(this);
            return;
        }
        if (!root || !MenuScreens::isAvailable(MenuScreens::GAME_PROPS)) {
            // Without the pre-round screen the round starts at once.
            if (GameScene* round = GameScene::create(0)) {
                // The music stops only once the round exists, so if creating it fails the menu
                // goes on as before.
                SoundPlayer::stopBGMusic();
                engine::Director::getInstance()->replaceScene(round);
            }
            return;
        }
    }
    if (root) {
        root->switchToLayer(screenId);
        return;
    }
    // On its own the screen can open just the add-friend pop-up; other numbers are logged and
    // nothing opens.
    if (screenId == SCREEN_ADD_FRIENDS) addPopup(AddFriendsLayer::create());
    else engine::log("FriendsRankLayer: screen %d is opened by the menu root", screenId);
}
