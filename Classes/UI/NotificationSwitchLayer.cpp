/*
 * Runs a pop-up with a gift side and a message side, at most one of whose lists exists at a time.
 * A tap that needs the server sets busy and sends one command through sendAlone; the command's own
 * callback stores or credits the answer and deletes the command, and the final callback of the
 * exchange takes the next step. After a gift or request was answered, that step asks for the
 * side's list again, and getListDone builds the side and clears busy. The sides are drawn from the
 * Player's records, so these must be stored before buildSide runs.
 */
#include "Classes/UI/NotificationSwitchLayer.h"

#include "Classes/Net/CmdSender.h"
#include "Classes/Net/NetworkUpdater.h"
#include "Classes/Player/Player.h"
#include "Classes/Scenes/UICoverLayer.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/GiftNotificationListView.h"
#include "Classes/UI/MenuDialogs.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/UI/SocialWidgets.h"
#include "Classes/UI/MessagesNotificationListView.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/events/NotificationCenter.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "framework/Bridge/JniUtils.h"
#include "framework/Layout/LayoutUtil.h"

namespace {
const engine::Color3B BROWN(120, 60, 20);
const engine::Color3B GREY(150, 150, 150);
const engine::Color3B WHITE(255, 255, 255);
constexpr int AD_POSITION_DEFAULT = 0;
constexpr int NOTICE_DIALOG_TYPE = 3;
// The lists sit below the side's header box and above the accept-all button.
constexpr float LIST_OFFSET_Y = -97;
constexpr float CLOSE_INSET = 22;

void setAdvertVisible(bool visible) {
    // Does nothing unless an advert is loaded and the player is one who is shown adverts.
    if (Player::s_isAdLoaded && Player::getInstance()->getIsShowADs()) JniUtils::AdMobSetAdViewVisibility(visible, AD_POSITION_DEFAULT);
}

void postTop(const char* what) {
    engine::NotificationCenter::getInstance()->postNotification("uimainlayertop", engine::NotificationObject(what));
}

// A refused answer says so on the screen; the side is asked for again, so the list shows what is left.
void showRefusal(const char* textKey) {
    // The dialog has no target and no callbacks: the flow goes on from the final callback of the
    // exchange, not from the dialog's button.
    MenuDialogs::show("", MenuWidgets::text(textKey), MenuWidgets::text("button04"), NOTICE_DIALOG_TYPE,
                      static_cast<Layer*>(nullptr), nullptr, nullptr);
}
}  // namespace

NotificationSwitchLayer* NotificationSwitchLayer::create() {
    auto* layer = new NotificationSwitchLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

NotificationSwitchLayer::~NotificationSwitchLayer() {
    // The observers hold lambdas that capture this, so they have to be gone before the object is.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    postTop("updateGiftNum");
}

bool NotificationSwitchLayer::init() {
    if (!UILayer::init()) return false;
    using namespace MenuWidgets;
    Player* player = Player::getInstance();
    // The side shown last time comes back, as switchTo stores the choice in the Player. Neither
    // list exists yet; the first one is built when the request sent from onEnter is answered.
    side = player->getIsNotificationMessageSelected() ? SIDE_MESSAGE : SIDE_GIFT;
    SocialWidgets::addOwnCover(this);
    panel = MenuWidgets::panel("game_main_bg_2.png", engine::Rect(20, 25, 534, 19), PANEL_WIDTH + 20, PANEL_HEIGHT + 60);
    addChild(panel);
    LayoutUtil::layoutParentCenter(panel);
    const float w = PANEL_WIDTH + 20, h = PANEL_HEIGHT + 60;

    giftPanel = engine::Sprite::create("Images/plist/UI/game_main_bg_3_1.png");
    messagePanel = engine::Sprite::create("Images/plist/UI/game_main_bg_3_2.png");
    for (engine::Node* tabBg : {giftPanel, messagePanel}) {
        if (!tabBg) continue;
        tabBg->setScale(w / 614.0f * 0.96f);
        addAt(panel, tabBg, w / 2, h - 55, 1);
    }
    // The title text is used as a printf format with one int, the number of gifts; initGiftSide
    // writes it anew in the same way.
    giftTitle = label(format(text("title05").c_str(), player->getGiftNum()), SHADOW_FONT, 0.75f);
    addAt(panel, giftTitle, w * 0.27f, h - 45, 2);
    giftCountLabel = giftTitle;
    messageTitle = label(format(text("title06").c_str(), player->getMsgNum()), SHADOW_FONT, 0.75f);
    addAt(panel, messageTitle, w * 0.73f, h - 45, 2);
    messageCountLabel = messageTitle;
    // The close button reaches over the message tab's corner; registered first, it takes the taps there, as the
    // button drawn on top should.
    engine::Node* closeHolder = box(80, 80);
    addAt(closeHolder, picture("game_popup_close.png"), 40, 40);
    closeButton = button(closeHolder, [this](engine::Ref* s) { closeCallback(s); });
    closeButton->setName("gifts_close");
    addChild(closeButton, 4);
    // The offsets run from the panel's centre, so half the size less the inset puts the button's
    // centre 22 inside the top-right corner both ways.
    LayoutUtil::layoutCenter(closeButton, panel, w / 2 - CLOSE_INSET, h / 2 - CLOSE_INSET);
    registerMenuItem(closeButton);
    // The tabs are painted on the background pictures; the buttons over them are empty boxes that
    // just take the taps.
    giftTab = button(box(w / 2 - 20, 90), [this](engine::Ref* s) { giftTabCallback(s); });
    giftTab->setName("tab_gifts");
    addAt(panel, giftTab, w * 0.27f, h - 50, 3);
    registerMenuItem(giftTab);
    messageTab = button(box(w / 2 - 20, 90), [this](engine::Ref* s) { messageTabCallback(s); });
    messageTab->setName("tab_messages");
    addAt(panel, messageTab, w * 0.73f, h - 50, 3);
    registerMenuItem(messageTab);

    engine::Node* inner = MenuWidgets::panel("game_pop_bg.png", engine::Rect(20, 30, 492, 417), PANEL_WIDTH - 20, PANEL_HEIGHT - 120);
    addAt(panel, inner, w / 2, (PANEL_HEIGHT - 120) / 2 + 30);
    header = MenuWidgets::panel("game_pet_bg.png", engine::Rect(20, 20, 115, 85), 490, 80);
    addAt(inner, header, (PANEL_WIDTH - 20) / 2, PANEL_HEIGHT - 120 - 45, 1);
    // The texts of both sides start empty and are set by decorateSide, which is also what shows or
    // hides the empty box and the header.
    headerText = label("", PLAIN_FONT, 0.7f, 480);
    headerText->setColor(BROWN);
    addAt(header, headerText, 245, 40, 1);
    emptyBox = picture("game_gift_box.png");
    addAt(inner, emptyBox, (PANEL_WIDTH - 20) / 2, 200, 1);
    emptyText = label("", SHADOW_FONT, 0.75f, 460);
    emptyText->setColor(BROWN);
    addAt(inner, emptyText, (PANEL_WIDTH - 20) / 2, 90, 1);

    // The caption is left empty so that captionButton makes no label. The button gets its own one
    // below, on the same spot (120, 50), kept as a member because its text changes with the side.
    acceptAllButton = captionButton("game_btn_red_bg.png", engine::Rect(0, 0, 264, 110), 240, 90, "", 0.75f,
                                    [this](engine::Ref* s) { acceptAllCallback(s); });
    acceptAllButton->setName("accept_all");
    acceptAllLabel = label("", SHADOW_FONT, 0.75f);
    addAt(acceptAllButton, acceptAllLabel, 120, 50, 1);
    // There is nothing to accept before a list has arrived; decorateSide turns the button on when
    // the side has entries.
    acceptAllButton->setVisible(false);
    acceptAllButton->setEnabled(false);
    addChild(acceptAllButton, 4);
    LayoutUtil::layoutCenter(acceptAllButton, panel, 0, -(PANEL_HEIGHT + 60) / 2 + 15);
    registerMenuItem(acceptAllButton);

    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](const engine::NotificationObject& o) { notificationCallback(o); }, "msgnotification");
    engine::NotificationCenter::getInstance()->addObserver(
        this,
        [this](const engine::NotificationObject& o) {
            // The check for a list is needed because this can arrive while the message side is
            // shown or before the first answer.
            if (o.equals("photodown") && giftList) giftList->refreshPhotoInfo();
        },
        "propslistview");
    // decorateSide first runs after the server's answer, so the tab pictures are set here to match
    // the starting side until then.
    if (giftPanel) giftPanel->setVisible(side == SIDE_GIFT);
    if (messagePanel) messagePanel->setVisible(side == SIDE_MESSAGE);
    return true;
}

void NotificationSwitchLayer::onEnter() {
    UILayer::onEnter();
    // The list is requested on the first entry. Entering again with a list present or an exchange
    // under way sends nothing.
    if (!giftList && !messageList && !busy) {
        busy = true;
        requestSide(side);
    }
}

void NotificationSwitchLayer::notificationCallback(const engine::NotificationObject& object) {
    // Rebuilds from the gifts already held by the Player, without a new request; on the message
    // side the notice is ignored.
    if (object.equals("refreshgift") && side == SIDE_GIFT) buildSide(SIDE_GIFT);
}

// Sends one command as an exchange of its own, with done as the step after it. The caller sets
// busy beforehand. Once sent, the command belongs to its callback, which deletes it; if it cannot
// be sent, no callback will come, so everything is undone here.
void NotificationSwitchLayer::sendAlone(Cmd* cmd, void (NotificationSwitchLayer::*done)()) {
    NetworkUpdater::getInstance()->setFinalCallBackParams(this, done);
    if (!CmdSender::getInstance()->sendCommands(1, cmd)) {
        engine::log("NotificationSwitchLayer: %s was not sent, another exchange is in flight", cmd->getName().c_str());
        // The final callback was set before the send and would otherwise stay in place for an
        // exchange that is not this one.
        NetworkUpdater::getInstance()->setFinalCallBackParams(static_cast<Layer*>(nullptr), nullptr);
        delete cmd;
        // Without this the screen would refuse every later tap that checks busy.
        busy = false;
    }
}

// Asks for the list of a side without changing the side shown: that happens in buildSide after a
// good answer, so a failed request leaves the old list in place. busy must already be set by the
// caller.
void NotificationSwitchLayer::requestSide(int which) {
    CmdSender* sender = CmdSender::getInstance();
    if (which == SIDE_GIFT) {
        GetGiftCmd* cmd = sender->getGetGiftCmd();
        cmd->setCallBackParams(this, &NotificationSwitchLayer::getGiftCmdCallback);
        sendAlone(cmd, &NotificationSwitchLayer::getListDone);
    } else {
        GetMessageCmd* cmd = sender->getGetMessageCmd();
        cmd->setCallBackParams(this, &NotificationSwitchLayer::getMessageCmdCallback);
        sendAlone(cmd, &NotificationSwitchLayer::getListDone);
    }
}

// Stores the gifts and their count and raises a flag; the building waits for getListDone. A failed
// answer leaves the Player's records and the flag as they were.
void NotificationSwitchLayer::getGiftCmdCallback(Cmd* cmd) {
    auto* out = static_cast<GetGiftCmd*>(cmd)->getOutput();
    if (out->isOk()) {
        Player* player = Player::getInstance();
        player->setGiftInfo(out->gifts);
        player->setGiftNum(static_cast<int>(out->gifts.size()));
        giftListAnswered = true;
    }
    delete cmd;
}

// The counterpart for messages, with a flag of its own, by which getListDone knows which side to
// build.
void NotificationSwitchLayer::getMessageCmdCallback(Cmd* cmd) {
    auto* out = static_cast<GetMessageCmd*>(cmd)->getOutput();
    if (out->isOk()) {
        Player* player = Player::getInstance();
        player->setMessageInfo(out->messages);
        player->setMsgNum(static_cast<int>(out->messages.size()));
        messageListAnswered = true;
    }
    delete cmd;
}

// Last step of a list request. The flag is lowered before the build, so that a later failed
// request does not build from an old success. With neither flag set the screen stays as it is, but
// busy is cleared all the same, so the player can try again.
void NotificationSwitchLayer::getListDone() {
    if (giftListAnswered) {
        giftListAnswered = false;
        buildSide(SIDE_GIFT);
    } else if (messageListAnswered) {
        messageListAnswered = false;
        buildSide(SIDE_MESSAGE);
    }
    busy = false;
}

void NotificationSwitchLayer::buildSide(int which) {
    if (which == SIDE_GIFT) initGiftSide();
    else initMsgSide();
}

// What differs between the two sides' decorations.
struct NotificationSwitchLayer::SideLook {
    // Also decides which title is white and which tab picture is visible.
    bool gifts;
    const char* box;
    // A path without extension: decorateSide adds ".png", ".plist" and ".xml" to it.
    const char* armatureBase;
    const char* armature;
    const char* movement;
    const char* emptyKey;
    const char* headerKey;
    const char* acceptAllKey;
};

// Builds the gift side anew from the Player's records, also when it is already shown. Both old
// lists leave the tree first and the message list's pointer is cleared, as other methods take a
// non-null pointer for a live list. side changes here and not at the tap.
void NotificationSwitchLayer::initGiftSide() {
    Player* player = Player::getInstance();
    giftCountLabel->setString(MenuWidgets::format(MenuWidgets::text("title05").c_str(), player->getGiftNum()));
    if (messageList) messageList->removeFromParent();
    messageList = nullptr;
    if (giftList) giftList->removeFromParent();
    giftList = GiftNotificationListView::create();
    if (giftList) {
        giftList->setSelectors(this, &NotificationSwitchLayer::tapCallback, &NotificationSwitchLayer::acceptBtnCallback);
        addChild(giftList, LIST_Z_ORDER);
        LayoutUtil::layoutCenter(giftList, panel, 0, LIST_OFFSET_Y);
    }
    static const SideLook look{true, "game_gift_box.png", "Armature/BearGift", "bearGift", "sand555", "no_gift", "popup07", "button14"};
    decorateSide(look, player->getGiftInfo().empty());
    side = SIDE_GIFT;
}

// Mirrors initGiftSide for the friend requests: it drops the gift list, makes a fresh message list
// and sends its answer buttons to dealRequestCallback.
void NotificationSwitchLayer::initMsgSide() {
    Player* player = Player::getInstance();
    messageCountLabel->setString(MenuWidgets::format(MenuWidgets::text("title06").c_str(), player->getMsgNum()));
    if (giftList) giftList->removeFromParent();
    giftList = nullptr;
    if (messageList) messageList->removeFromParent();
    messageList = MessagesNotificationListView::create();
    if (messageList) {
        messageList->setSelectors(this, &NotificationSwitchLayer::tapCallback, &NotificationSwitchLayer::dealRequestCallback);
        addChild(messageList, LIST_Z_ORDER);
        LayoutUtil::layoutCenter(messageList, panel, 0, LIST_OFFSET_Y);
    }
    // The look holds constants only, so one static copy serves every build.
    static const SideLook look{false, "game_message_box.png", "Armature/BearMessage", "bearMessage", "Sad2555", "no_message",
                               "popup22", "button07"};
    decorateSide(look, player->getMessageInfo().empty());
    side = SIDE_MESSAGE;
}

// Applies a side's look to the nodes both sides share. With an empty list the box, its text and
// the animated bear are shown; otherwise the header and the accept-all button are.
void NotificationSwitchLayer::decorateSide(const SideLook& look, bool empty) {
    using namespace MenuWidgets;
    const bool gifts = look.gifts;
    setFrame(emptyBox, look.box);
    if (emptyBear) emptyBear->removeFromParent();
    // Cleared at once, since a new bear is made just for an empty side and the old pointer must
    // not be removed a second time.
    emptyBear = nullptr;
    const std::string base = look.armatureBase;
    // The files are loaded only when the side is empty. If they or the armature fail, the box and
    // the text still tell that there is nothing.
    if (empty && engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(base + ".png", base + ".plist", base + ".xml")) {
        if (engine::Armature* bear = engine::Armature::create(look.armature)) {
            emptyBear = bear;
            addChild(bear, 5);
            LayoutUtil::layoutCenter(bear, panel, 0, 40);
            if (bear->getAnimation()) bear->getAnimation()->play(look.movement, -1, -1, 1);
        }
    }
    emptyText->setString(text(look.emptyKey));
    headerText->setString(text(look.headerKey));
    acceptAllLabel->setString(text(look.acceptAllKey));
    emptyBox->setVisible(empty);
    emptyText->setVisible(empty);
    header->setVisible(!empty);
    acceptAllButton->setVisible(!empty);
    // Visibility and taps are switched together, as the button stays registered with the layer
    // while hidden.
    acceptAllButton->setEnabled(!empty);
    if (empty) setAdvertVisible(true);
    giftTitle->setColor(gifts ? WHITE : GREY);
    messageTitle->setColor(gifts ? GREY : WHITE);
    if (giftPanel) giftPanel->setVisible(gifts);
    if (messagePanel) messagePanel->setVisible(!gifts);
}

void NotificationSwitchLayer::switchTo(int which) {
    // A tap on the tab already shown, or during an exchange, is dropped without a sound.
    if (busy || which == side) return;
    // Must come before requestSide: when the command cannot be sent, sendAlone clears busy, and
    // setting it afterwards would lock the screen.
    busy = true;
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    requestSide(which);
    Player::getInstance()->setIsNotificationMessageSelected(which == SIDE_MESSAGE);
    engine::log(which == SIDE_GIFT ? "=====switch to left=====" : "=====switch to right=====");
}

void NotificationSwitchLayer::switchSideCallback(engine::Ref*) { switchTo(side == SIDE_GIFT ? SIDE_MESSAGE : SIDE_GIFT); }

void NotificationSwitchLayer::giftTabCallback(engine::Ref*) { switchTo(SIDE_GIFT); }

void NotificationSwitchLayer::messageTabCallback(engine::Ref*) { switchTo(SIDE_MESSAGE); }

void NotificationSwitchLayer::tapCallback(engine::Ref*) {}

void NotificationSwitchLayer::closeCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    // Brings the advert back when the pop-up goes.
    setAdvertVisible(true);
    SocialWidgets::closePopup(this);
}

bool NotificationSwitchLayer::onKeyBackClicked() {
    // The back key closes the same way as the button; closeCallback does not use its sender, so
    // null will do.
    closeCallback(nullptr);
    return true;
}

void NotificationSwitchLayer::acceptBtnCallback(engine::Ref* sender) {
    if (busy) return;
    engine::log("=====Gift Notification Layer acceptBtnCallback=====");
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    const std::string gid = GiftNotificationListView::giftIdOf(sender);
    // This leaves before busy is set, as no exchange would follow to clear it.
    if (gid.empty()) return;
    busy = true;
    ReceiveGiftCmd* cmd = CmdSender::getInstance()->getReceiveGiftCmd(gid);
    cmd->setCallBackParams(this, &NotificationSwitchLayer::receiveGiftCmdCallback);
    NetworkUpdater::getInstance()->setKeepWaitingPane();
    // Two exchanges follow one tap: the gift is received, then requestGiftsDone asks for the list.
    // busy stays set through both.
    sendAlone(cmd, &NotificationSwitchLayer::requestGiftsDone);
}

void NotificationSwitchLayer::receiveGiftCmdCallback(Cmd* cmd) {
    auto* out = static_cast<ReceiveGiftCmd*>(cmd)->getOutput();
    if (out->isOk()) {
        giftReceived = true;
        SoundPlayer::play(SOUND_COIN_COST, 1, 0);
        // Type and amount come from the server's answer, not from the row that was tapped.
        creditGift(out->giftType, out->amount);
    } else {
        engine::log("NotificationSwitchLayer: the gift was refused (errno %d)", out->getErrorNo());
        showRefusal("gift_refused");
    }
    delete cmd;
}

// Books a received gift by its type. Honey goes straight to the Player, money and crystals go
// through creditWealth; an amount of zero or less, or another type, changes nothing.
void NotificationSwitchLayer::creditGift(const std::string& type, int amount) {
    if (amount <= 0) return;
    if (type == "honey") {
        Player::getInstance()->addRecHoney(amount);
        postTop("updatePower");
    } else if (type == "money") {
        creditWealth(amount, 0);
    } else if (type == "crystal") {
        creditWealth(0, amount);
    }
}

void NotificationSwitchLayer::creditWealth(int money, int crystal) {
    Player* player = Player::getInstance();
    player->addRecMoney(money);
    player->addRecCrystal(crystal);
    // A temporary amount of zero or more counts as set, a negative one as not. With temporary
    // money 500, temporary crystals -1 and a gift of 100 money, the first becomes 600 and the
    // second stays -1, so that it still reads as not set.
    const bool snapshot = player->getTempMoney() >= 0 || player->getTempCrystal() >= 0;
    if (snapshot) {
        if (player->getTempMoney() >= 0) player->setTempMoney(player->getTempMoney() + money);
        if (player->getTempCrystal() >= 0) player->setTempCrystal(player->getTempCrystal() + crystal);
    }
    // One notice is posted, chosen by whether a temporary amount was set.
    postTop(snapshot ? "updateTempMoneyAndCrystal" : "updateAll");
}

void NotificationSwitchLayer::acceptAllCallback(engine::Ref*) {
    if (busy) return;
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    busy = true;
    NetworkUpdater::getInstance()->setKeepWaitingPane();
    // The one button serves both sides; side decides which command is sent and which list is asked
    // for afterwards.
    if (side == SIDE_GIFT) {
        ReceiveAllGiftCmd* cmd = CmdSender::getInstance()->getReceiveAllGiftCmd();
        cmd->setCallBackParams(this, &NotificationSwitchLayer::receiveAllGiftCmdCallback);
        sendAlone(cmd, &NotificationSwitchLayer::requestGiftsDone);
    } else {
        ReceiveAllFriendCmd* cmd = CmdSender::getInstance()->getReceiveAllFriend();
        cmd->setCallBackParams(this, &NotificationSwitchLayer::receiveAllFriendCmdCallback);
        sendAlone(cmd, &NotificationSwitchLayer::requestMessagesDone);
    }
}

void NotificationSwitchLayer::receiveAllGiftCmdCallback(Cmd* cmd) {
    auto* out = static_cast<ReceiveAllGiftCmd*>(cmd)->getOutput();
    if (out->isOk()) {
        allGiftsReceived = true;
        SoundPlayer::play(SOUND_COIN_COST, 1, 0);
        if (out->honey > 0) {
            Player::getInstance()->addRecHoney(out->honey);
            postTop("updatePower");
        }
        // The answer can hold several kinds at once. Money and crystals go in one call, so a
        // single notice is posted for both.
        if (out->money > 0 || out->crystal > 0) creditWealth(out->money, out->crystal);
    } else {
        engine::log("NotificationSwitchLayer: accepting all gifts was refused (errno %d)", out->getErrorNo());
        showRefusal("gift_refused");
    }
    delete cmd;
}

void NotificationSwitchLayer::dealRequestCallback(engine::Ref* sender) {
    if (busy) return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    const std::string text = node ? node->getName() : std::string();
    // A name no longer than the action has no request id. It is dropped before busy is set.
    if (text.size() <= ACTION_LENGTH) return;
    const std::string action = text.substr(0, ACTION_LENGTH);
    // The list names its buttons "accept" or "reject" plus the id, so ACTION_LENGTH has to match
    // those six letters: "accept42" then splits into "accept" and "42".
    const std::string requestId = text.substr(ACTION_LENGTH);
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    busy = true;
    DealFriendRequestCmd* cmd = CmdSender::getInstance()->getDealFriendRequestCmd(requestId, action);
    cmd->setCallBackParams(this, &NotificationSwitchLayer::dealFriendRequestCmdCallback);
    sendAlone(cmd, &NotificationSwitchLayer::requestMessagesDone);
}

// Only reports a refusal. The row itself disappears when requestMessagesDone fetches the list
// again and the side is rebuilt.
void NotificationSwitchLayer::dealFriendRequestCmdCallback(Cmd* cmd) {
    requestDealt = cmd->getOutput()->isOk();
    if (!requestDealt) {
        engine::log("NotificationSwitchLayer: the request answer was refused (errno %d)", cmd->getOutput()->getErrorNo());
        showRefusal("request_refused");
    }
    delete cmd;
}

void NotificationSwitchLayer::receiveAllFriendCmdCallback(Cmd* cmd) {
    allFriendsAccepted = cmd->getOutput()->isOk();
    if (!allFriendsAccepted) {
        engine::log("NotificationSwitchLayer: accepting all requests was refused (errno %d)", cmd->getOutput()->getErrorNo());
        showRefusal("request_refused");
    }
    delete cmd;
}

// Runs after a single gift and after all gifts, accepted or refused. busy is still set from the
// tap and is cleared by getListDone, or by sendAlone if the request cannot be sent.
void NotificationSwitchLayer::requestGiftsDone() {
    giftReceived = allGiftsReceived = false;
    requestSide(SIDE_GIFT);
}

// Does the same for the requests, after one answer or after accepting all.
void NotificationSwitchLayer::requestMessagesDone() {
    requestDealt = allFriendsAccepted = false;
    requestSide(SIDE_MESSAGE);
}
