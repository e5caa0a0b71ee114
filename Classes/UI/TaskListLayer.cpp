/*
 * Shows the daily quest pop-up and collects quest rewards. The list view reports a press to
 * acceptCallback, which sends the command, and getPickDailyQuestCmdCallback credits the coins once
 * the server agrees. questId and pressedButton carry the choice from the press to the answer.
 */
#include "Classes/UI/TaskListLayer.h"

#include "Classes/Net/CmdSender.h"
#include "Classes/Player/Player.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/UI/TaskListView.h"
#include "Classes/UI/UIBackgroundLayer.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/Log.h"
#include "framework/Layer/UIConstants.h"
#include "framework/Layout/LayoutUtil.h"

namespace {
const engine::Rect PANEL_CAPS(20, 25, 534, 19);
const engine::Rect INNER_CAPS(20, 30, 492, 417);
constexpr float PANEL_HEIGHT = 730;
constexpr float INNER_HEIGHT = 680;
constexpr int LIST_Z_ORDER = 100;
// Stored as the quest's achieve value to mark its reward as taken.
constexpr int QUEST_COLLECTED = -2;
}  // namespace

TaskListLayer* TaskListLayer::create() {
    auto* layer = new TaskListLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

TaskListLayer::~TaskListLayer() {
    // Balances the retain made in acceptCallback.
    if (pressedButton) pressedButton->release();
}

bool TaskListLayer::init() {
    if (!Layer::init()) return false;
    setTouchPenetrate(true);
    addChildItems();
    return true;
}

void TaskListLayer::addChildItems() {
    engine::Node* panel =
        MenuWidgets::panel("game_main_bg_2.png", PANEL_CAPS, UIConstants::UI_BG_POPUP_1_WIDTH, PANEL_HEIGHT);
    addChild(panel);
    LayoutUtil::layoutParentCenter(panel, 0, 0);
    engine::Node* inner =
        MenuWidgets::panel("game_pop_bg.png", INNER_CAPS, UIConstants::UI_BG_POPUP_2_WIDTH, INNER_HEIGHT);
    addChild(inner, 1);
    LayoutUtil::layoutParentCenter(inner, 0, 0);
    engine::Node* quest = MenuWidgets::picture("game_task_quest.png");
    panel->addChild(quest, 2);
    LayoutUtil::layoutParentLeftTop(quest, 60, 90);
    engine::Node* title = MenuWidgets::picture("game_title_task.png");
    panel->addChild(title, 1);
    LayoutUtil::layoutParentLeftTop(title, 170, 80);

    closeButton = MenuWidgets::closeButton([this](engine::Ref* s) { closeCallback(s); });
    if (closeButton) {
        inner->addChild(closeButton, 3);
        LayoutUtil::layoutParentRightTop(closeButton, 45, 45);
        registerMenuItem(closeButton);
    }

    listView = TaskListView::create();
    if (listView) {
        // The list is given a handler for its accept buttons and one for its background; the
        // remaining slot stays empty.
        listView->setSelectors(this, nullptr, &TaskListLayer::acceptCallback, &TaskListLayer::bgCallback);
        addChild(listView, LIST_Z_ORDER);
        LayoutUtil::layoutParentCenter(listView, 0, 0);
    }
}

void TaskListLayer::acceptCallback(engine::Ref* sender) {
    engine::log("TaskListLayer-acceptCallback--");
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    auto* button = dynamic_cast<engine::MenuItem*>(sender);
    // The quest id travels as the button's user object. A sender that is no menu item, or has no
    // such id, ends the call before anything is sent.
    auto* id = button ? dynamic_cast<TaskListView::QuestId*>(button->getUserObject()) : nullptr;
    if (!id) return;
    if (pressedButton) pressedButton->release();
    pressedButton = button;
    // The extra reference keeps the button alive until the answer, even if the list drops it
    // meanwhile.
    pressedButton->retain();
    questId = id->getValue();
    Player* player = Player::getInstance();
    // The command carries the coin total including the reward, not the reward alone: 1000 coins
    // and a reward of 200 are sent as 1200. The local balance is left alone until the answer.
    PickDailyQuestCmd* cmd = CmdSender::getInstance()->getPickDailyQuestCmd(
        player->getRecMoney() + player->getDailyQuestRewardById(questId), player->getRecCrystal(), questId);
    cmd->setCallBackParams(this, &TaskListLayer::getPickDailyQuestCmdCallback);
    // A command that was not accepted gets no callback, so it is freed here; the button is still
    // enabled and can be pressed again.
    if (!CmdSender::getInstance()->sendCommands(1, cmd)) {
        engine::log("TaskListLayer: the command channel is busy; the quest can be collected again");
        delete cmd;
    }
}

void TaskListLayer::getPickDailyQuestCmdCallback(Cmd* cmd) {
    if (cmd->getOutput()->getErrorNo() == 0) {
        Player* player = Player::getInstance();
        // Mark, coins and disabled button change together and just on success, so after an error
        // the quest can still be collected.
        player->setDailyQuestAchieveById(questId, QUEST_COLLECTED);
        player->addRecMoney(player->getDailyQuestRewardById(questId));
        SoundPlayer::play(SOUND_COIN_COST, 1, 0);
        engine::NotificationCenter::getInstance()->postNotification("uimainlayertop",
                                                                    engine::NotificationObject("updateAll"));
        if (pressedButton) pressedButton->setEnabled(false);
    }
    delete cmd;
}

void TaskListLayer::closeCallback(engine::Ref*) {
    engine::log("======TaskListLayer==closeCallBack==");
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    // Closing goes through the menu root; without one the press has no effect beyond the sound and
    // the log.
    if (UIBackgroundLayer* root = UIBackgroundLayer::peekInstance()) root->removeLayer(this);
}

void TaskListLayer::bgCallback(engine::Ref*) { engine::log("TaskListLayer-bgCallback--"); }
