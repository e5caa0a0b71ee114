/*
 * Shows last week's ranking in a pop-up and, on closing, leads the player through the reward to
 * the next screen. The first onEnter sends one request; its answer creates the list and fills in
 * the place, reward type and amount that closeCallback relies on. With place 0 the pop-up simply
 * closes; otherwise it hides itself, shows the reward dialog, and finishes in
 * confirmDialogCloseCallback. The opener's touches come back on either route.
 */
#include "Classes/UI/LastWeekRankLayer.h"

#include "Classes/Net/CmdSender.h"
#include "Classes/Player/Player.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/LastWeekRankListView.h"
#include "Classes/UI/DailyBonusLayer.h"
#include "Classes/UI/MenuScreens.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/UI/RankRewardLayer.h"
#include "Classes/UI/SocialWidgets.h"
#include "Classes/UI/UIBackgroundLayer.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Log.h"
#include "framework/Layer/UIConstants.h"
#include "framework/Layout/LayoutUtil.h"

namespace {
constexpr float PANEL_HEIGHT = 550;  // the inner panel is 500 high
const engine::Color3B TEXT_COLOUR(120, 60, 20);
}  // namespace

LastWeekRankLayer* LastWeekRankLayer::create() {
    auto* layer = new LastWeekRankLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The observer added in init captures this, so it must not outlive the layer.
LastWeekRankLayer::~LastWeekRankLayer() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

bool LastWeekRankLayer::init() {
    if (!UILayer::init()) return false;
    addChildItems();
    // Photos can arrive after the rows are built; "photodown" has the list fill in its frames. The
    // list is null until the ranking answer comes, hence the check in the handler.
    engine::NotificationCenter::getInstance()->addObserver(
        this,
        [this](const engine::NotificationObject& o) {
            if (o.equals("photodown") && listView) listView->refreshPhotoInfo();
        },
        "propslistview");
    return true;
}

void LastWeekRankLayer::addChildItems() {
    using namespace MenuWidgets;
    if (engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, DIM_ALPHA))) addChild(dim);
    const float width = UIConstants::UI_BG_POPUP_1_WIDTH;
    panel = SocialWidgets::popupFrame(this, PANEL_HEIGHT, "last_week_close", [this](engine::Ref* s) { closeCallback(s); });
    addAt(panel, picture("game_title_rank.png"), width / 2, PANEL_HEIGHT - 5, 3);
    engine::LabelBMFont* caption = label(text("popup12"), SHADOW_FONT, 0.75f);
    caption->setColor(TEXT_COLOUR);
    addAt(panel, caption, width / 2, PANEL_HEIGHT - 70, 2);

    okButton = captionButton("game_btn_red_bg.png", engine::Rect(0, 0, 264, 110), 188, 90, text("button04"), 0.8f,
                             [this](engine::Ref* s) { closeCallback(s); });
    okButton->setName("last_week_ok");
    addChild(okButton, 2);
    // The button is a child of the layer and not of the panel, so it is placed against the panel's
    // bottom edge explicitly.
    LayoutUtil::layoutBottom(okButton, panel, 0, 20);
    registerMenuItem(okButton);
}

void LastWeekRankLayer::onEnter() {
    UILayer::onEnter();
    // A layer can be entered more than once, for instance when it is added again; the flag keeps
    // the request to a single attempt, even when that attempt was turned down.
    if (requested) return;
    requested = true;
    GetLastWeekRankCmd* cmd = CmdSender::getInstance()->getGetLastWeekRankCmd();
    cmd->setCallBackParams(this, &LastWeekRankLayer::getLastWeekRankCmdCallback);
    // A refused send leaves the command with this method, which deletes it. An accepted one is
    // deleted in getLastWeekRankCmdCallback.
    if (!CmdSender::getInstance()->sendCommands(1, cmd)) {
        engine::log("LastWeekRankLayer: last week's ranking was not asked for, another exchange is in flight");
        delete cmd;
    }
}

void LastWeekRankLayer::setOpenerLayer(Layer* layer) { opener.reset(layer); }

void LastWeekRankLayer::getLastWeekRankCmdCallback(Cmd* cmd) {
    auto* out = static_cast<GetLastWeekRankCmd*>(cmd)->getOutput();
    if (out->isOk()) {
        if (listView) listView->removeFromParent();
        listView = LastWeekRankListView::create();
        if (listView) {
            // The rows go in before addChild, while the list is not running yet, so setSelectors
            // just stores them and does not reload.
            listView->setSelectors(this, out->players);
            addChild(listView, LIST_Z_ORDER);
            LayoutUtil::layoutCenter(listView, panel, 0, 0);
        }
        ownPlace = out->rank;
        rewardType = out->rewardType;
        rewardAmount = out->rewardAmount;
    } else {
        // On refusal ownPlace keeps its initial 0, so closing takes the route without a reward.
        engine::log("LastWeekRankLayer: last week's ranking was refused (errno %d)", out->getErrorNo());
    }
    delete cmd;
}

void LastWeekRankLayer::restoreOpenerTouches() {
    // Inside the menu root the root gives the screen below its touches back when this pop-up goes.
    if (opener && !UIBackgroundLayer::peekInstance()) opener->setTouchEnabled(true);
}

void LastWeekRankLayer::closeCallback(engine::Ref*) {
    if (closing) return;
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    // Zero covers both a player without a place and an answer that has not come or was refused.
    if (ownPlace == 0) {
        closing = true;
        // Without a place there is no reward dialog to hand the screen back: it gets its touches here.
        restoreOpenerTouches();
        SocialWidgets::closePopup(this);
        return;
    }
    RankRewardLayer* reward = RankRewardLayer::create();
    // The closing flag is still unset here, so if the dialog cannot be created the pop-up stays
    // open and can be tapped again.
    if (!reward) return;
    closing = true;
    reward->setRewardDiolog(ownPlace, rewardType.c_str(), rewardAmount);
    // Both ways of leaving the dialog lead to the same method, so the gift is counted whichever
    // the player picks.
    reward->setParameters(this, &LastWeekRankLayer::confirmDialogCloseCallback, &LastWeekRankLayer::confirmDialogCloseCallback);
    if (engine::Node* scene = engine::Director::getInstance()->getRunningScene()) {
        scene->addChild(reward, UIConstants::TAG_UI_POPUP_LAYER + 1);
        LayoutUtil::layoutParentLeftBottom(reward);
    }
    // The pop-up is hidden and not removed, because the dialog calls back into it and the rest of
    // the closing happens there.
    setVisible(false);
}

void LastWeekRankLayer::confirmDialogCloseCallback() {
    Player* player = Player::getInstance();
    // The reward reaches the player as a gift, so the count goes up by one, for example from 2 to
    // 3, before the notification asks the main screen to refresh it.
    player->setGiftNum(player->getGiftNum() + 1);
    engine::NotificationCenter::getInstance()->postNotification("uimainlayertop", engine::NotificationObject("updateGiftNum"));
    const bool bonusDue = player->isNeedShowRewardLayer();
    restoreOpenerTouches();
    UIBackgroundLayer* root = UIBackgroundLayer::peekInstance();
    if (bonusDue && root && getParent() == root) {
        // Through the root, once this pop-up is gone: the bonus is the screen on top, and when it closes the root
        // gives the main screen its touches back (added beside this pop-up, the bonus would take them for good).
        root->removeWithCreateLayer(this, MenuScreens::DAILY_BONUS);
        return;
    }
    // Without the menu root as parent, the bonus goes straight into the running scene, and this
    // pop-up is then closed separately.
    if (bonusDue) {
        if (engine::Node* scene = engine::Director::getInstance()->getRunningScene()) {
            if (DailyBonusLayer* bonus = DailyBonusLayer::create()) {
                scene->addChild(bonus, UIConstants::TAG_UI_POPUP_LAYER);
                LayoutUtil::layoutParentLeftBottom(bonus);
            }
        }
    }
    SocialWidgets::closePopup(this);
}
