/*
 * Shows a week of login rewards and collects the current one through the server. init takes the
 * streak from the profile once, builds the slots and lets refreshLayer mark them. rewardCallback
 * only sends the command; the coins are added in getDailyLoginRewardCmdCallback, which then starts
 * a delayed close. Both the button and that delay end in closeCallback, which lets a single pass
 * through to removeLayerCallback. There the activity news is shown before the layer goes.
 */
#include "Classes/UI/DailyBonusLayer.h"

#include <ctime>

#include "Classes/Net/CmdSender.h"
#include "Classes/Player/Player.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/MenuDialogs.h"
#include "Classes/UI/MenuTexts.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/UI/UIBackgroundLayer.h"
#include "Classes/Utils/FontConstant.h"
#include "Classes/Utils/GameUtils.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "Classes/Utils/SimpleDialogLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Log.h"
#include "framework/Layer/UIConstants.h"
#include "framework/Layout/LayoutUtil.h"
#include "framework/Utils/TimeUtils.h"

namespace {
const engine::Rect PANEL_CAPS(20, 25, 534, 19);
const engine::Rect INNER_CAPS(20, 30, 492, 417);
const engine::Rect REWARD_CAPS(0, 0, 264, 110);
const engine::Color3B COINS_COLOR(246, 248, 173);
constexpr float PANEL_HEIGHT = 450;
constexpr float INNER_HEIGHT = 400;
constexpr int DIM_OPACITY = 220;
constexpr int FIRST_ROW = 4;  // slots 0 ... 3 in the first row
constexpr int ACTIVITY_DIALOG_TYPE = 6;

const char* dayPicture(int slot) {
    static const char* const PICTURES[] = {"game_daily_bonus_1.png", "game_daily_bonus_2.png",
                                           "game_daily_bonus_3.png", "game_daily_bonus_4.png"};
    // Two neighbouring slots share a picture: 0 and 1 take the first, 2 and 3 the second, 4 and 5
    // the third, and 6 the last. A slot above 7 would read past the table.
    return PICTURES[slot / 2];
}

std::string localTime(long long seconds) {
    std::tm t = TimeUtils::toLocalTime(seconds);
    char text[32];
    // strftime returns 0 when the text does not fit, and the buffer's contents are then
    // unspecified, so an empty string is returned instead.
    return std::strftime(text, sizeof text, "%m-%d %H:%M:%S", &t) ? std::string(text) : std::string();
}

void placeAt(engine::Node* parent, engine::Node* child, float x, float y, float scale, int z) {
    if (!child) return;
    child->setScale(scale);
    MenuWidgets::addAt(parent, child, x, y, z);
}
}  // namespace

DailyBonusLayer* DailyBonusLayer::create() {
    auto* layer = new DailyBonusLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool DailyBonusLayer::init() {
    if (!Layer::init()) return false;
    // The count serves as a zero-based slot: a streak of 2 means slots 0 and 1 are collected and
    // slot 2 is today's. It later indexes checkMarks and LOGIN_REWARD directly, so it has to lie
    // between 0 and SLOTS - 1.
    today = Player::getInstance()->getConsecutiveCount();
    isClosing = false;
    addChildItems();
    refreshLayer();
    return true;
}

void DailyBonusLayer::addSlot(int i) {
    const bool first = i < FIRST_ROW;
    const float frameScale = first ? 1.0f : 1.2f;
    // The first row holds slots 0 to 3 in steps of 125, so slot 3 is at 20 + 375 = 395. The second
    // row holds the three larger slots in steps of 150, and its offset makes up for the index
    // starting at 4: slot 4 is at 600 - 555 = 45.
    const float frameDx = first ? 20.0f + 125 * i : 150.0f * i - 555;
    const float frameDy = first ? -60.0f : -210.0f;
    // Makes the plain and the highlighted frame at the same spot. The highlighted one lies one z
    // order higher, so showing it covers the plain one and nothing has to be swapped.
    for (engine::Node** slot : {&frames[i], &highlights[i]}) {
        engine::Node* frame = MenuWidgets::picture(slot == &frames[i] ? "game_daily_bg.png" : "game_daily_bg_get.png");
        frame->setScale(frameScale);
        innerPanel->addChild(frame, slot == &frames[i] ? 0 : 1);
        LayoutUtil::layoutParentLeftTop(frame, frameDx, frameDy);
        *slot = frame;
    }
    highlights[i]->setVisible(false);
    // The same rule as for the frames, with offsets for the picture: slot 4 comes to 600 - 485 =
    // 115 and slot 6 to 415.
    const float pictureX = first ? 75.0f + 125 * i : 150.0f * i - 485;
    placeAt(innerPanel, MenuWidgets::picture(dayPicture(i)), pictureX, first ? 300.0f : 145.0f, first ? 0.8f : 1.1f, 2);
    if (engine::LabelBMFont* coins = MenuWidgets::label(std::to_string(Player::LOGIN_REWARD[i]),
                                                        FontConstant::BMFONT_COMIC_SANS_MS_SHADOW, 0.75f)) {
        coins->setColor(COINS_COLOR);
        MenuWidgets::addAt(innerPanel, coins, first ? 77.0f + 125 * i : 150.0f * i - 485, first ? 270.0f : 105.0f, 3);
    }
    checkMarks[i] = MenuWidgets::picture("game_daily_get.png");
    innerPanel->addChild(checkMarks[i], 4);
    LayoutUtil::layoutParentLeftTop(checkMarks[i], first ? 80.0f + 125 * i : 150.0f * i - 475,
                                    first ? -125.0f : -290.0f);
    // Highlights and marks start hidden; refreshLayer decides which of them show once all slots
    // exist.
    checkMarks[i]->setVisible(false);
}

void DailyBonusLayer::addChildItems() {
    if (auto* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, DIM_OPACITY))) {
        addChild(dim, -1);
        dim->setPosition(engine::Point(0, 0));
    }
    panel = MenuWidgets::panel("game_main_bg_2.png", PANEL_CAPS, UIConstants::UI_BG_POPUP_1_WIDTH, PANEL_HEIGHT);
    addChild(panel);
    LayoutUtil::layoutParentCenter(panel, 0, 15);
    innerPanel = MenuWidgets::panel("game_pop_bg.png", INNER_CAPS, UIConstants::UI_BG_POPUP_2_WIDTH, INNER_HEIGHT);
    addChild(innerPanel, 1);
    LayoutUtil::layoutParentCenter(innerPanel, 0, 15);
    engine::Node* title = MenuWidgets::picture("game_title_daily.png");
    panel->addChild(title, 1);
    LayoutUtil::layoutParentTop(title, 0, 100);

    closeButton = MenuWidgets::button(MenuWidgets::picture("game_popup_close.png"),
                                      [this](engine::Ref* s) { closeCallback(s); });
    if (closeButton) {
        innerPanel->addChild(closeButton, 10);
        LayoutUtil::layoutParentRightTop(closeButton, 30, 30);
        registerMenuItem(closeButton);
    }
    rewardButton = MenuWidgets::captionButton("game_btn_red_bg.png", REWARD_CAPS, 188, 90,
                                              MenuWidgets::text("button04"), 0.8f,
                                              [this](engine::Ref* s) { rewardCallback(s); });
    if (rewardButton) {
        panel->addChild(rewardButton, 10);
        LayoutUtil::layoutParentBottom(rewardButton, 0, -130);
        registerMenuItem(rewardButton);
    }
    // The slots are hung on innerPanel, so this has to follow its creation.
    for (int i = 0; i < SLOTS; ++i) addSlot(i);
}

void DailyBonusLayer::refreshLayer() {
    for (int i = 0; i < SLOTS; ++i) {
        // With today at 2, slots 0 and 1 get highlight and mark, slot 2 the highlight alone, and
        // slots 3 to 6 stay plain.
        const bool collected = i < today;
        highlights[i]->setVisible(collected || i == today);
        checkMarks[i]->setVisible(collected);
    }
}

void DailyBonusLayer::rewardCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    Player* player = Player::getInstance();
    // The device id is sent only for a player who has no user id; otherwise the field stays empty.
    const std::string deviceId = GameUtils::getUserID().empty() ? GameUtils::getDeviceID() : std::string();
    // The command carries the coin total after the reward, so 500 coins and a reward of 100 send
    // 600. The profile is not changed here, which leaves nothing to undo if the command fails.
    GetDailyLoginRewardCmd* cmd = CmdSender::getInstance()->getGetDailyLoginRewardCmd(
        player->getRecMoney() + Player::LOGIN_REWARD[today], player->getRecCrystal(), deviceId);
    cmd->setCallBackParams(this, &DailyBonusLayer::getDailyLoginRewardCmdCallback);
    if (!CmdSender::getInstance()->sendCommands(1, cmd)) {
        engine::log("DailyBonusLayer: the command channel is busy; the reward can be collected again");
        // A command that was not sent gets no callback, so it has to be deleted here. The reward
        // button is still enabled for another try.
        delete cmd;
    }
}

void DailyBonusLayer::getDailyLoginRewardCmdCallback(Cmd* cmd) {
    // The cast holds because this callback is registered in rewardCallback alone, on a command of
    // exactly this type.
    auto* reward = static_cast<GetDailyLoginRewardCmd*>(cmd);
    const GetDailyLoginRewardCmdOutput* out = reward->getOutput();
    // On an error the button and the slots stay as they are, so the player can press again.
    if (out->getErrorNo() == 0) {
        if (rewardButton) {
            rewardButton->setEnabled(false);
            rewardButton->setVisible(false);
        }
        checkMarks[today]->setVisible(true);
        // A reward that was already picked still gets its mark and loses the button, but adds no
        // coins, and the pop-up stays open until the player closes it.
        if (!out->isPicked) {
            engine::log("DailyBonusLayer--->getDailyLoginRewardCmdCallback-->postNotification to update money.");
            SoundPlayer::play(SOUND_RESULT_COIN, 1, 0);
            Player* player = Player::getInstance();
            const int coins = Player::LOGIN_REWARD[today];
            player->addRecMoney(coins);
            player->dailyRewardHandle();
            engine::NotificationCenter::getInstance()->postNotification("uimainlayertop",
                                                                        engine::NotificationObject("updateAll"));
            // The pop-up closes by itself after CLOSE_DELAY, so the button is switched off for
            // that time.
            if (closeButton) closeButton->setEnabled(false);
            // The reference captured by the action keeps the layer alive until the delayed call
            // has run.
            engine::RefPtr<DailyBonusLayer> self(this);
            runAction(engine::Sequence::create(engine::DelayTime::create(CLOSE_DELAY),
                                               engine::CallFunc::create([self] { self->closeCallback(nullptr); })));
        }
    }
    delete cmd;
}

void DailyBonusLayer::closeCallback(engine::Ref*) {
    engine::log("======DailyBonusLayer==closeCallback==");
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    // A tap and the delayed call can both arrive here; the flag makes sure that the news and the
    // removal happen once.
    if (isClosing) return;
    isClosing = true;
    engine::RefPtr<DailyBonusLayer> self(this);
    // Going through an action lets the button's handler return before the layer, and the button
    // with it, is removed.
    runAction(engine::CallFunc::create([self] { self->removeLayerCallback(); }));
}

void DailyBonusLayer::removeLayerCallback() {
    Player* player = Player::getInstance();
    const std::vector<ActivityInfo> activities = player->getActivityInfo();
    // The flag is set only when there is news and a scene to show it in, so an empty list does not
    // use up the one showing. It is set before the dialogs open, and each activity gets its own
    // dialog.
    if (!player->getHasShowEvnet() && !activities.empty() && engine::Director::getInstance()->getRunningScene()) {
        player->setHasShowEvent(true);
        const std::string format = MenuTexts::get("ACTIVITY_DESCRIBE");
        for (const ActivityInfo& a : activities) {
            MenuDialogs::show(a.name,
                              MenuTexts::fill(format, {a.description, localTime(a.startTime), localTime(a.endTime)}),
                              MenuTexts::get("button04"), ACTIVITY_DIALOG_TYPE, static_cast<Layer*>(nullptr), nullptr,
                              nullptr);
        }
    }
    // Opened by the menu root, the root takes it away with its dimming layer; otherwise it goes by itself.
    UIBackgroundLayer* root = UIBackgroundLayer::peekInstance();
    if (root && getParent() == root) {
        root->removeLayer(this);
        return;
    }
    removeFromParentAndCleanup(true);
}
