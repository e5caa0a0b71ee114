/*
 * Shows one entry of the ranking in a popup and lets the player delete that friend. init builds
 * the frame and buttons around an empty content box, which setPlayerDetails fills from a copy of
 * the entry. Deleting goes through a confirmation dialog to deleteFriendCmd, which sends the
 * command; its own callback records the outcome in the deleted flag, and the final callback tells
 * listeners by a notification if it succeeded.
 */
#include "Classes/UI/FriendsDetailsLayer.h"

#include "Classes/Net/CmdSender.h"
#include "Classes/Net/NetworkUpdater.h"
#include "Classes/Player/Player.h"
#include "Classes/Scenes/UICoverLayer.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/UI/SocialWidgets.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "Classes/Utils/SimpleDialogLayer.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Log.h"
#include "framework/Layer/UIConstants.h"
#include "framework/Layout/LayoutUtil.h"

namespace {
constexpr int DIALOG_TYPE_CONFIRM = 2;
constexpr float PANEL_HEIGHT = 520;
const engine::Color3B TEXT_COLOUR(120, 60, 20);
}  // namespace

FriendsDetailsLayer* FriendsDetailsLayer::create() {
    auto* layer = new FriendsDetailsLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool FriendsDetailsLayer::init() {
    if (!UILayer::init()) return false;
    using namespace MenuWidgets;
    SocialWidgets::addOwnCover(this);
    panel = SocialWidgets::popupFrame(this, PANEL_HEIGHT, "details_close", [this](engine::Ref* s) { closeCallback(s); }, &closeButton);
    // The details get a box of their own so that setPlayerDetails can empty it without removing
    // the frame or the buttons.
    content = box(UIConstants::UI_BG_POPUP_2_WIDTH, PANEL_HEIGHT - 50);
    addAt(panel, content, UIConstants::UI_BG_POPUP_1_WIDTH / 2.0f, PANEL_HEIGHT / 2, 1);

    deleteButton = captionButton("game_btn_red_bg.png", engine::Rect(0, 0, 264, 110), 188, 80, text("button05"), 0.7f,
                                 [this](engine::Ref* s) { deleteCallback(s); });
    deleteButton->setName("delete_friend");
    addChild(deleteButton, 2);
    LayoutUtil::layoutBottom(deleteButton, panel, 0, 40);
    registerMenuItem(deleteButton);
    return true;
}

void FriendsDetailsLayer::setPlayerDetails(PlayerRankInfo* info) {
    using namespace MenuWidgets;
    if (!info || !content) return;
    // Copied, so the caller's entry need not outlive this call; the dialog and the delete command
    // later take the name and id from here. Another call replaces what is shown.
    details = *info;
    content->removeAllChildren();
    Player* player = Player::getInstance();
    const bool self = details.owner == player->getPlayerUserId();
    // For the player's own entry the pet comes from the profile instead of the ranking data.
    const int pet = self ? player->getRecSelectedPet() : details.pet;

    engine::Node* frame = SocialWidgets::photoFrame(details.owner, 0, PHOTO_HEIGHT, nullptr);
    if (!(details.pic == SocialWidgets::PHOTO_AVAILABLE && SocialWidgets::showPhoto(frame, details.owner, PHOTO_HEIGHT)))
        frame->setScale(FRAME_SCALE);
    addAt(content, frame, 110, 360);
    addAt(content, SocialWidgets::petIcon(pet), 420, 360);

    const std::string lines[] = {"ID: " + details.owner, details.ownerName, format("LV.%d", details.level),
                                 format(text("friend_week_score").c_str(), SocialWidgets::scoreText(details.weekScore).c_str()),
                                 format(text("friend_best_score").c_str(), details.highestScore)};
    // Five lines, 42 apart, run from y = 270 down to 102.
    float y = 270;
    for (const std::string& line : lines) {
        engine::LabelBMFont* l = label(line, SHADOW_FONT, 0.75f);
        l->setColor(TEXT_COLOUR);
        addAt(content, l, UIConstants::UI_BG_POPUP_2_WIDTH / 2.0f, y);
        y -= 42;
    }
    deleteButton->setVisible(!self && player->getRegType() != Player::REGISTER_TYPE_FACEBOOK);
    // Disabled as well as hidden, so that the unseen button takes no presses on the player's own
    // entry or with a Facebook account.
    deleteButton->setEnabled(deleteButton->isVisible());
}

void FriendsDetailsLayer::deleteCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    SimpleDialogLayer* dialog = SimpleDialogLayer::create();
    if (!dialog) return;
    // Only the first handler does anything; the cast gives the null one a member pointer type to
    // match.
    dialog->setParameters(DIALOG_TYPE_CONFIRM, this, &FriendsDetailsLayer::deleteFriendCmd,
                          static_cast<void (FriendsDetailsLayer::*)()>(nullptr));
    dialog->setDialogContent("", MenuWidgets::format(MenuWidgets::text("popup25").c_str(), details.ownerName.c_str()),
                             MenuWidgets::text("button04"));
    if (engine::Node* scene = engine::Director::getInstance()->getRunningScene()) {
        scene->addChild(dialog, UIConstants::TAG_UI_POPUP_LAYER + 1);
        LayoutUtil::layoutParentLeftBottom(dialog);
    }
}

void FriendsDetailsLayer::deleteFriendCmd() {
    if (SocialWidgets::isChannelBusy()) {
        // The details stay open: the friend can be deleted again once the exchange under way is over.
        engine::log("FriendsDetailsLayer: the friend was not deleted, another exchange is in flight");
        return;
    }
    DeleteFriendCmd* cmd = CmdSender::getInstance()->getDeleteFriendCmd(details.owner);
    cmd->setCallBackParams(this, &FriendsDetailsLayer::deleteFriendCmdCallback);
    // Both callbacks are registered before sending. If sending fails they will not be needed, so
    // the final one is taken back and the command deleted here; otherwise deleteFriendCmdCallback
    // deletes it.
    NetworkUpdater::getInstance()->setFinalCallBackParams(this, &FriendsDetailsLayer::deleteFriendCmdDone);
    if (!CmdSender::getInstance()->sendCommands(1, cmd)) {
        engine::log("FriendsDetailsLayer: the friend was not deleted, another exchange is in flight");
        NetworkUpdater::getInstance()->setFinalCallBackParams(static_cast<Layer*>(nullptr), nullptr);
        delete cmd;
    }
}

void FriendsDetailsLayer::deleteFriendCmdCallback(Cmd* cmd) {
    // The outcome is kept in a member because the command is gone by the time deleteFriendCmdDone
    // needs it.
    deleted = cmd->getOutput()->isOk();
    if (!deleted) engine::log("FriendsDetailsLayer: deleting the friend was refused (errno %d)", cmd->getOutput()->getErrorNo());
    delete cmd;
}

void FriendsDetailsLayer::deleteFriendCmdDone() {
    if (!deleted) return;
    // Reset so that a success is announced once and does not carry over to a later exchange. After
    // a refusal no notification is posted.
    deleted = false;
    engine::NotificationCenter::getInstance()->postNotification("propslistview", engine::NotificationObject("deleteFriend"));
}

bool FriendsDetailsLayer::onKeyBackClicked() {
    // The null sender is fine, as closeCallback ignores its argument; the back key thus closes
    // with the same sound as the button.
    closeCallback(nullptr);
    return true;
}

void FriendsDetailsLayer::closeCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    SocialWidgets::closePopup(this);
}
