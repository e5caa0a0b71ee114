/*
 * Builds a menu page of buttons, places them once and turns taps into screen switches or scene
 * changes. The children must be created before layout runs, because it measures the real, scaled
 * buttons. A button whose picture is missing is left out, and the rest close up around it. Screen
 * buttons go through the menu root, while Play and Board can replace the whole scene.
 */
#include "Classes/UI/MenuStartLayer.h"

#include "Classes/Board/BoardDevScene.h"
#include "Classes/Player/Player.h"
#include "Classes/Round/GameScene.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/MenuScreens.h"
#include "Classes/UI/MenuTexts.h"
#include "Classes/UI/UIBackgroundLayer.h"
#include "Classes/UI/UIMainLayerTop.h"
#include "Classes/Utils/FontConstant.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "framework/Layout/LayoutUtil.h"

namespace {
constexpr float BUTTON_SCALE = 0.8f;
constexpr float ROW_GAP = 14;
constexpr float CAPTION_MARGIN = 12;

struct ScreenEntry {
    int id;
    const char* textKey;
};
// The order here is the order on screen, two to a row: tasks and daily bonus share the first row.
const ScreenEntry SCREENS[] = {
    {MenuScreens::TASK_LIST, "menu_root_tasks"},      {MenuScreens::DAILY_BONUS, "menu_root_daily"},
    {MenuScreens::PET_LIST, "menu_root_pets"},        {MenuScreens::SUMMON_PET, "menu_root_summon"},
    {MenuScreens::ADD_FRIENDS, "menu_root_friends"}, {MenuScreens::LAST_WEEK_RANK, "menu_root_last_week"},
};
}  // namespace

// The new layer starts with one reference. On success autorelease hands it to the pool, so the
// caller must add the layer to a parent to keep it; after a failed init it is released at once.
MenuStartLayer* MenuStartLayer::create() {
    auto* layer = new MenuStartLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool MenuStartLayer::init() {
    if (!UILayer::init()) return false;
    addChildItems();
    layout();
    return true;
}

// Adds the button to the layer and registers it, so the returned pointer is borrowed. It is null
// when a picture or the item could not be created, and callers must check before scaling or
// placing it.
engine::MenuItem* MenuStartLayer::makeButton(const char* frameName, const char* textKey,
                                             std::function<void()> action) {
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(frameName);
    engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName(frameName);
    if (!normal || !pressed) {
        engine::log("MenuStartLayer: missing button picture %s", frameName);
        return nullptr;
    }
    // Both states use the same picture; the tint multiplies its colours, so 190 of 255 leaves
    // about 75% of the brightness while pressed.
    pressed->setColor(engine::Color3B(190, 190, 190));
    auto* item = engine::MenuItemSprite::create(normal, pressed, [action](engine::Ref*) {
        SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
        action();
    });
    if (!item) return nullptr;
    if (auto* caption = engine::LabelBMFont::create(MenuTexts::get(textKey), FontConstant::BMFONT_COMIC_SANS_MS_SHADOW)) {
        // Long captions shrink to fit the button.
        const float room = item->getContentSize().width - 2 * CAPTION_MARGIN;
        const float width = caption->getContentSize().width;
        // A button 200 wide leaves 200 - 24 = 176, so a caption 220 wide is scaled to 0.8. The
        // test for width > 0 prevents a division by zero when an empty caption meets a button
        // narrower than its margins.
        if (width > room && width > 0) caption->setScale(room / width);
        item->addChild(caption, 1);
        LayoutUtil::layoutParentCenter(caption, 0, 4);
    }
    addChild(item, 2);
    registerMenuItem(item);
    return item;
}

void MenuStartLayer::addChildItems() {
    if (auto* label = engine::LabelBMFont::create(MenuTexts::get("menu_root_title"), FontConstant::BMFONT_FUTURA_48)) {
        title = label;
        addChild(label, 1);
    }
    playButton = makeButton("game_btn_green_bg.png", "menu_root_play", [this] { playCallback(); });
    for (const ScreenEntry& e : SCREENS) {
        // The action runs long after the loop, so it captures its own copy of the id. Without a
        // menu root the tap only clicks.
        const int id = e.id;
        engine::MenuItem* item = makeButton("game_btn_bg_3.png", e.textKey, [id] {
            if (UIBackgroundLayer* root = UIBackgroundLayer::peekInstance()) root->switchToLayer(id);
        });
        // Only existing buttons are stored, so layout never meets a null item. They are scaled now
        // because the bounding boxes that layout reads include the scale.
        if (item) {
            item->setScale(BUTTON_SCALE);
            screenButtons.push_back({id, item});
        }
    }
    boardButton = makeButton("game_btn_bg_3.png", "menu_root_board", [this] { boardCallback(); });
    if (boardButton) boardButton->setScale(BUTTON_SCALE);
}

void MenuStartLayer::layout() {
    const engine::Size size = getContentSize();
    // Below the top bar, the title, "Play", then the screen buttons in two columns and "Board".
    const float barBottom = UIMainLayerTop::BAR_TOP_GAP + UIMainLayerTop::BAR_HEIGHT;
    if (title) LayoutUtil::layoutParentTop(title, 0, -barBottom - 40);
    if (playButton) LayoutUtil::layoutParentCenter(playButton, 0, -size.height * 0.02f);
    engine::Node* above = playButton;
    // i is the left column and i + 1 the right; with an odd count the last row has only its left
    // button.
    for (size_t i = 0; i < screenButtons.size(); i += 2) {
        engine::MenuItem* left = screenButtons[i].item;
        engine::MenuItem* right = i + 1 < screenButtons.size() ? screenButtons[i + 1].item : nullptr;
        // Each row's centre is worked out from the item above: at y 400 and 80 high, with buttons
        // 60 high, it is 400 - 40 - 30 - 14 = 316. With nothing above, the first row sits at half
        // the height.
        const float rowY = above ? above->getPositionY() - above->getBoundingBox().size.height / 2 -
                                       left->getBoundingBox().size.height / 2 - ROW_GAP
                                 : size.height / 2;
        // Half the gap on either side of the middle leaves a full ROW_GAP between the columns:
        // buttons 200 wide are centred 107 from the middle.
        const float dx = left->getBoundingBox().size.width / 2 + ROW_GAP / 2;
        left->setPosition(engine::Point(size.width / 2 - dx, rowY));
        if (right) right->setPosition(engine::Point(size.width / 2 + dx, rowY));
        // The left button can stand for the whole row, since both columns use the same picture and
        // scale.
        above = left;
    }
    if (boardButton) {
        const float boardY = above ? above->getPositionY() - above->getBoundingBox().size.height / 2 -
                                         boardButton->getBoundingBox().size.height / 2 - ROW_GAP
                                   : size.height * 0.35f;
        boardButton->setPosition(engine::Point(size.width / 2, boardY));
    }
}

engine::MenuItem* MenuStartLayer::getScreenButton(int id) const {
    for (const ScreenButton& b : screenButtons)
        if (b.id == id) return b.item;
    // Null covers both an id without a button here and one whose picture was missing.
    return nullptr;
}

void MenuStartLayer::playCallback() {
    UIBackgroundLayer* root = UIBackgroundLayer::peekInstance();
    if (root && MenuScreens::isAvailable(MenuScreens::GAME_PROPS)) {
        root->switchToLayer(MenuScreens::GAME_PROPS);
        return;
    }
    // Reached without a menu root or when the pre-round screen has no factory.
    GameScene* round = GameScene::create(0);
    if (!round) {
        engine::log("MenuStartLayer: the round could not be created");
        return;
    }
    // The music stops only once the round exists, so a failed creation leaves the menu as it was,
    // sound included.
    SoundPlayer::stopBGMusic();
    engine::Director::getInstance()->replaceScene(round);
}

// Unlike Play, this does not consult the menu root, and it too keeps the menu and its music when
// the new scene cannot be created.
void MenuStartLayer::boardCallback() {
    BoardDevScene* board = BoardDevScene::create();
    if (!board) {
        engine::log("MenuStartLayer: the board scene could not be created");
        return;
    }
    SoundPlayer::stopBGMusic();
    engine::Director::getInstance()->replaceScene(board);
}
