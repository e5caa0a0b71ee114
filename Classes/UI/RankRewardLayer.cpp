/*
 * Shows a popup with the player's place and prize, and hands its single answer to whoever opened
 * it. init() builds the frame, the prize box and an empty text, so setRewardDiolog() can only fill
 * them in afterwards. setParameters() stores the target and its two actions. The OK button, the
 * close button and the back key all end in finish(), which runs at most one action and takes the
 * popup down.
 */
#include "Classes/UI/RankRewardLayer.h"

#include "Classes/Scenes/UICoverLayer.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/UI/SocialWidgets.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/labels/LabelBMFont.h"
#include "framework/Layer/UIConstants.h"
#include "framework/Layout/LayoutUtil.h"

namespace {
constexpr float PANEL_HEIGHT = 640;
const engine::Color3B TEXT_COLOUR(120, 60, 20);
// Inside the box picture's rounded rim (the insets must lie within the picture, or its edges are cut off).
const engine::Rect PRIZE_BOX_INSETS(15, 17, 41, 33);
constexpr float BLING_SCALE = 0.6f;
}  // namespace

RankRewardLayer* RankRewardLayer::create() {
    auto* layer = new RankRewardLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool RankRewardLayer::init() {
    if (!UILayer::init()) return false;
    using namespace MenuWidgets;
    SocialWidgets::addCover(this);
    const float width = UIConstants::UI_BG_POPUP_1_WIDTH;
    panel = SocialWidgets::popupFrame(this, PANEL_HEIGHT, "reward_close", [this](engine::Ref* s) { closeCallback(s); });
    addAt(panel, picture("game_title_winner.png"), width / 2, PANEL_HEIGHT - 5, 3);
    addAt(panel, picture("game_bear_4.png"), 110, PANEL_HEIGHT - 190, 2);
    engine::Node* prizeBox = MenuWidgets::panel("game_buffer_select_bg_n.png", PRIZE_BOX_INSETS, 220, 180);
    addAt(panel, prizeBox, width / 2 + 90, PANEL_HEIGHT - 190, 1);
    placeHolder = box(120, 120);
    addAt(prizeBox, placeHolder, 110, 100, 1);
    addAt(prizeBox, picture("game_coins.png"), 170, 45, 2);
    engine::Node* bling = picture("game_bling.png");
    bling->setScale(BLING_SCALE);
    addAt(prizeBox, bling, 185, 60, 3);

    rewardLabel = label("", SHADOW_FONT, 0.75f, 460);
    rewardLabel->setColor(TEXT_COLOUR);
    addAt(panel, rewardLabel, width / 2, 250, 2);
    engine::LabelBMFont* note = label(text("popup28"), PLAIN_FONT, 0.65f, 460);
    note->setColor(TEXT_COLOUR);
    addAt(panel, note, width / 2, 175, 2);

    ScaleMenuItemSprite* ok = captionButton("game_btn_red_bg.png", engine::Rect(0, 0, 264, 110), 188, 90, text("button04"), 0.8f,
                                            [this](engine::Ref* s) { okCallback(s); });
    ok->setName("reward_ok");
    // The button is a child of this layer, not of the panel, so its place is worked out against
    // the panel afterwards.
    addChild(ok, 2);
    LayoutUtil::layoutBottom(ok, panel, 0, 40);
    registerMenuItem(ok);
    return true;
}

// The text must take its values in this order: place, amount, item. For place 2, type "money" and
// amount 500 they are 2, 500 and "coins".
std::string RankRewardLayer::rewardText(int place, const std::string& type, int amount) {
    const std::string item = type == "money" ? "coins" : type;
    return MenuWidgets::format(MenuWidgets::text("popup27").c_str(), place, amount, item.c_str());
}

// May be called again: the old mark is removed first. cupFrame() counts from zero, so place 1 asks
// for cup 0; an empty name means there is no cup and the number is drawn instead. The mark sits at
// 60, 60, the middle of the 120 by 120 holder. A null type counts as an empty one.
void RankRewardLayer::setRewardDiolog(int place, const char* type, int amount) {
    if (placeMark) placeMark->removeFromParent();
    const std::string cup = SocialWidgets::cupFrame(place - 1);
    if (!cup.empty()) {
        placeMark = MenuWidgets::picture(cup);
    } else {
        placeMark = MenuWidgets::label(std::to_string(place), MenuWidgets::NUMBER_FONT, 1.4f);
    }
    MenuWidgets::addAt(placeHolder, placeMark, 60, 60);
    rewardLabel->setString(rewardText(place, type ? type : "", amount));
}

void RankRewardLayer::setParameters(Layer* t, Action ok, Action close) {
    target = t;
    okAction = ok;
    closeAction = close;
}

// Only the first answer counts; a second tap finds `finished` set and does nothing. A null target
// or action just closes the popup.
void RankRewardLayer::finish(Action action) {
    if (finished) return;
    finished = true;
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    // The action may itself remove this popup and drop the last reference, so one is held until
    // removeFromParent() has run.
    retain();
    if (target && action) (target->*action)();
    removeFromParent();
    release();
}

void RankRewardLayer::okCallback(engine::Ref*) { finish(okAction); }

void RankRewardLayer::closeCallback(engine::Ref*) { finish(closeAction); }

bool RankRewardLayer::onKeyBackClicked() {
    closeCallback(nullptr);
    return true;
}
