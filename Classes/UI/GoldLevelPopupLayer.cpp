/*
 * Builds a popup over the round and holds back its "Ready"/"Go" until the player presses start or
 * the back key. Either way leads to the same handler, which hides the backdrop and slides the
 * panel up and the button down. When the panel's slide ends, the round is told to go on and the
 * layer removes itself.
 */
#include "Classes/UI/GoldLevelPopupLayer.h"

#include "Classes/Round/GameLayer.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/MenuSheets.h"
#include "Classes/UI/UIPictures.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/actions/Actions.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/LayerColor.h"
#include "framework/Layer/UIConstants.h"
#include "framework/Layout/LayoutUtil.h"

using engine::Point;

namespace {
constexpr const char* BOLD_FONT = "Images/game/fonts/Comic_Sans_MS_Bold.fnt";
constexpr const char* SHADOW_FONT = "Images/game/fonts/Comic_Sans_MS_Shadow.fnt";
}  // namespace

GoldLevelPopupLayer* GoldLevelPopupLayer::create(GameLayer* game) {
    auto* layer = new GoldLevelPopupLayer();
    if (layer->init(game)) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool GoldLevelPopupLayer::init(GameLayer* game) {
    if (!UILayer::init()) return false;
    // A plain pointer that keeps nothing alive: the round must still exist when the slide ends.
    // Null is accepted and only skips the call.
    round = game;
    MenuSheets::load();
    backdrop = engine::LayerColor::create(engine::Color4B(0, 0, 0, 220));
    if (backdrop) addChild(backdrop);
    panel = UIPictures::stretched("game_main_bg_2.png", UIConstants::UI_BG_POPUP_1_WIDTH, 470);
    addChild(panel);
    LayoutUtil::layoutParentCenter(panel, 0, 40);
    engine::Node* inner = UIPictures::stretched("game_pop_bg.png", UIConstants::UI_BG_POPUP_2_WIDTH, 415);
    panel->addChild(inner);
    LayoutUtil::layoutParentCenter(inner);
    engine::Node* stage = UIPictures::frame("game_coin_stage.png", 300, 70);
    inner->addChild(stage);
    LayoutUtil::layoutParentCenter(stage);
    engine::Node* bear = UIPictures::frame("game_bear_1.png", 120, 120);
    inner->addChild(bear);
    LayoutUtil::layoutParentTop(bear, 0, -20);
    engine::Node* textBox = UIPictures::stretched("game_pet_bg.png", 395, 110);
    inner->addChild(textBox);
    LayoutUtil::layoutParentBottom(textBox, 0, 40);
    // The wrap width is in unscaled label units: 360 / 0.7 is about 514, which is 360 again once
    // the label is scaled by 0.7.
    if (engine::LabelBMFont* text = engine::LabelBMFont::create(UIPictures::localized("popup30"), BOLD_FONT,
                                                                360 / 0.7f, engine::TextHAlignment::CENTER)) {
        text->setScale(0.7f);
        textBox->addChild(text);
        LayoutUtil::layoutParentCenter(text);
    }
    engine::Node* face = UIPictures::stretched("game_btn_red_bg.png", 188, 90);
    if (engine::LabelBMFont* caption = engine::LabelBMFont::create("START", SHADOW_FONT)) {
        caption->setScale(0.8f);
        face->addChild(caption);
        LayoutUtil::layoutParentCenter(caption, 0, 5);
    }
    startButton = ScaleMenuItemSprite::create(face, nullptr, this, &GoldLevelPopupLayer::startBtnCallback);
    if (startButton) {
        startButton->setAnchorPoint(Point(0.5f, 0.5f));
        addChild(startButton);
        LayoutUtil::layoutParentBottom(startButton, 0, 200);
        registerMenuItem(startButton);
    }
    return true;
}

bool GoldLevelPopupLayer::onKeyBackClicked() {
    // The handler ignores its sender, so null will do.
    startBtnCallback(nullptr);
    return true;
}

void GoldLevelPopupLayer::startBtnCallback(engine::Ref*) {
    // The button and the back key can both arrive during the slide; a second pass would add
    // further moves and start the round twice.
    if (started) return;
    started = true;
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    if (backdrop) backdrop->setVisible(false);
    // With the position at the panel's middle, this move leaves its lower edge at twice the old y,
    // past the top if the middle was above half the height: from y 520 in a layer 960 high, the
    // edge ends at 1040.
    const float panelUp = panel->getPositionY() + panel->getContentSize().height / 2;
    panel->runAction(engine::Sequence::create(engine::MoveBy::create(SLIDE_SECONDS, Point(0, panelUp)),
                                              engine::CallFunc::create([this] { panelArrived(); })));
    if (startButton) {
        // Just enough to bring the button's top edge to the layer's bottom: at y 200 and height 90
        // it moves 245, its middle to -45.
        const float buttonDown = startButton->getPositionY() + startButton->getContentSize().height / 2;
        startButton->runAction(engine::MoveBy::create(SLIDE_SECONDS, Point(0, -buttonDown)));
    }
}

void GoldLevelPopupLayer::panelArrived() {
    // Holds the layer until the end of this method, since removal may drop the last other
    // reference to it.
    engine::RefPtr<GoldLevelPopupLayer> self(this);
    if (round) round->actionReadyGo();
    removeFromParentAndCleanup(true);
}
