/*
 * Shows the invitation to the coin stage over a dark layer, with a hint, a full progress bar, a
 * start button and a back button. The two buttons exclude each other through a pair of flags, and
 * the first press decides. Start puts a waiting pane over the scene and enters the round after a
 * delay, while back runs the action given by the opener and then removes the layer.
 */
#include "Classes/UI/GoldRushGuideLayer.h"

#include <cstdio>

#include "Classes/Utils/GameConstants.h"
#include "Classes/Round/GoldRush.h"
#include "Classes/UI/MenuSheets.h"
#include "Classes/UI/UIPictures.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "Classes/Utils/WaitingPane.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Log.h"
#include "framework/Layout/LayoutUtil.h"
#include "framework/Resource/ResourceManager.h"

using engine::Point;

namespace {
constexpr const char* BOLD_FONT = "Images/game/fonts/Comic_Sans_MS_Bold.fnt";
const engine::Color3B PROGRESS_COLOR(87, 16, 0);
// The hint wraps to stay on narrow screens.
constexpr float HINT_WIDTH = 380.0f;
constexpr const char* ROUND_SHEET = "Images/plist/Game/game_elements";
}  // namespace

GoldRushGuideLayer* GoldRushGuideLayer::create(Layer* props) {
    auto* layer = new GoldRushGuideLayer();
    if (layer->init(props)) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool GoldRushGuideLayer::init(Layer* props) {
    if (!initWithColor(engine::Color4B(0, 0, 0, 220))) return false;
    propsLayer = props;
    // Both numbers come from the same constant, so the progress text always shows a full count: a
    // limit of 20 would read "20/20".
    attempts = GameConstants::GOLD_RUSH_LIMIT;
    limit = GameConstants::GOLD_RUSH_LIMIT;
    MenuSheets::load();
    ResourceManager::getInstance()->loadPlistFromZCI(this, std::string(ROUND_SHEET) + ".plist",
                                                     std::string(ROUND_SHEET) + ".zci", false);

    // Divided by the label's scale, so that lines wrap at 380 on screen: 380 / 0.85 is about 447
    // label units.
    if (engine::LabelBMFont* hint = engine::LabelBMFont::create(HINT_TEXT, BOLD_FONT, HINT_WIDTH / 0.85f,
                                                                engine::TextHAlignment::CENTER)) {
        hint->setScale(0.85f);
        const engine::Size t = hint->getContentSize();
        // The label's content size leaves out its scale, so it is applied here before the margins
        // are added: a text of 400 x 60 gives a box of 380 x 81.
        engine::Node* box = UIPictures::stretched("hint_bg.png", t.width * 0.85f + 40, t.height * 0.85f + 30);
        addChild(box);
        LayoutUtil::layoutParentBottom(box, -40, 200);
        box->addChild(hint);
        LayoutUtil::layoutParentCenter(hint);
    }
    backButton = ScaleMenuItemSprite::create(UIPictures::frame("game_back.png", 80, 80), nullptr, this,
                                             &GoldRushGuideLayer::backBtnCallback);
    if (backButton) {
        backButton->setAnchorPoint(Point(0.5f, 0.5f));
        addChild(backButton);
        LayoutUtil::layoutParentBottom(backButton, -230, 40);
        registerMenuItem(backButton);
    }
    engine::Node* face = UIPictures::frame("coin_stage_bg.png", 260, 70);
    startButton = ScaleMenuItemSprite::create(face, nullptr, this, &GoldRushGuideLayer::startBtnCallback);
    if (startButton) {
        startButton->setAnchorPoint(Point(0.5f, 0.5f));
        addChild(startButton);
        LayoutUtil::layoutParentBottom(startButton, 0, 20);
        registerMenuItem(startButton);
        // The caption and the bar are children of the button, so they move and scale with it.
        if (engine::LabelBMFont* caption = engine::LabelBMFont::create("COIN STAGE", BOLD_FONT)) {
            caption->setScale(0.75f);
            startButton->addChild(caption);
            LayoutUtil::layoutParentTop(caption, 0, -8);
        }
        engine::Node* bar = UIPictures::frame("full_progress.png", 200, 20);
        startButton->addChild(bar);
        LayoutUtil::layoutParentCenter(bar, 0, -6);
        // Two ints of up to 11 characters each, the slash and the ending zero take at most 24
        // bytes.
        char text[32];
        std::snprintf(text, sizeof text, "%d/%d", attempts, limit);
        if (engine::LabelBMFont* progress = engine::LabelBMFont::create(text, BOLD_FONT)) {
            progress->setColor(PROGRESS_COLOR);
            progress->setScale(0.5f);
            bar->addChild(progress);
            LayoutUtil::layoutParentBottom(progress, 0, -12);
        }
    }
    engine::Node* wee = UIPictures::frame("wee_default.png", 100, 100);
    wee->setScale(0.8f);
    addChild(wee);
    LayoutUtil::layoutParentBottom(wee, 200, 10);
    return true;
}

void GoldRushGuideLayer::startBtnCallback(engine::Ref*) {
    // Once start is pressed, both buttons stay dead for the whole delay, so the round cannot be
    // scheduled twice or left halfway.
    if (starting || leaving) return;
    starting = true;
    engine::log("=====>GoldRushGuideLayer start button touched<=====");
    // The pane is added to the scene and not to this layer, at a high z order to lie over the
    // scene's other content.
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        if (WaitingPane* pane = WaitingPane::create()) scene->addChild(pane, 1000);
    // The function captures nothing, so it does not depend on this layer's members when it runs.
    scheduleOnce([](float) { GoldRush::startRound(); }, START_DELAY_SECONDS, "goldRushStart");
}

void GoldRushGuideLayer::backBtnCallback(engine::Ref*) {
    if (starting || leaving) return;
    leaving = true;
    engine::log("=====>GoldRushGuideLayer back button touched<=====");
    setScale(0.1f);
    // The back action is foreign code that may itself drop this layer; the reference keeps it
    // valid for the removal below.
    engine::RefPtr<GoldRushGuideLayer> self(this);
    // Runs while the layer is still attached to its parent; without an action set, back just
    // closes the invitation.
    if (backAction) backAction();
    removeFromParentAndCleanup(true);
}
