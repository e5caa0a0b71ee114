#include "Classes/UI/UIBackgroundLayer.h"

#include <algorithm>
#include <string>

#include "Classes/Board/BoardDevScene.h"
#include "Classes/Player/Player.h"
#include "Classes/Round/GameScene.h"
#include "Classes/Scenes/GameStatus.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "framework/Layout/LayoutUtil.h"
#include "framework/Localization/LocalizationManager.h"
#include "framework/Resource/ResourceManager.h"

namespace {
const char* const BACKGROUND = "Images/plist/UI/game_main_bg_1.jpg";
const char* const TITLE_FONT = "Images/game/fonts/futura-48.fnt";
const char* const CAPTION_FONT = "Images/game/fonts/Comic_Sans_MS_Shadow.fnt";

std::string text(const char* key, const char* fallback) {
    const char* t = LocalizationManager::getInstance()->getLocalizedString(key);
    return t ? t : fallback;
}
}  // namespace

UIBackgroundLayer* UIBackgroundLayer::instance = nullptr;

UIBackgroundLayer* UIBackgroundLayer::getInstance() {
    if (instance) return instance;
    UIBackgroundLayer* layer = new UIBackgroundLayer();
    instance = layer;
    if (!layer->init()) {
        instance = nullptr;
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

UIBackgroundLayer::~UIBackgroundLayer() {
    if (instance == this) instance = nullptr;
}

bool UIBackgroundLayer::init() {
    if (!UILayer::init()) return false;
    firstScreenId = GameStatus::firstMenuScreenFor(Player::getInstance()->getGameStatus());
    addChildItems();
    layout();
    return true;
}

engine::MenuItem* UIBackgroundLayer::makeButton(const char* frameName, const char* textKey, const char* fallbackText,
                                                void (UIBackgroundLayer::*callback)()) {
    ResourceManager* resources = ResourceManager::getInstance();
    engine::Sprite* normal = resources->createSprite(this, frameName);
    engine::Sprite* pressed = resources->createSprite(this, frameName);
    if (!normal || !pressed) return nullptr;
    pressed->setColor(engine::Color3B(190, 190, 190));
    auto* item = engine::MenuItemSprite::create(normal, pressed, [this, callback](engine::Ref*) {
        SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
        (this->*callback)();
    });
    if (!item) return nullptr;
    if (auto* caption = engine::LabelBMFont::create(text(textKey, fallbackText), CAPTION_FONT)) {
        caption->setPosition(engine::Point(item->getContentSize().width / 2, item->getContentSize().height / 2 + 4));
        item->addChild(caption, 1);
    }
    addChild(item, 2);
    registerMenuItem(item);
    return item;
}

void UIBackgroundLayer::addChildItems() {
    background = ResourceManager::getInstance()->createSprite(this, BACKGROUND);
    if (background) addChild(background, 0);
    if (auto* label = engine::LabelBMFont::create(text("menu_root_title", "Bubble Bear"), TITLE_FONT)) {
        title = label;
        addChild(label, 1);
    }
    playButton = makeButton("game_btn_green_bg.png", "menu_root_play", "Play", &UIBackgroundLayer::playCallback);
    boardButton = makeButton("game_btn_bg_3.png", "menu_root_board", "Board", &UIBackgroundLayer::boardCallback);
    if (!playButton || !boardButton) engine::log("UIBackgroundLayer: the menu buttons' pictures are missing");
}

void UIBackgroundLayer::layout() {
    const engine::Size size = getContentSize();
    if (background) {
        // Cover the whole layer, keeping the picture's proportions.
        const engine::Size pic = background->getContentSize();
        if (pic.width > 0 && pic.height > 0)
            background->setScale(std::max(size.width / pic.width, size.height / pic.height));
        LayoutUtil::layoutParentCenter(background);
    }
    if (title) LayoutUtil::layoutParentTop(title, 0, -size.height * 0.22f);
    if (playButton) LayoutUtil::layoutParentCenter(playButton, 0, -size.height * 0.02f);
    if (boardButton && playButton) LayoutUtil::layoutBottom(boardButton, playButton, 0, -40);
    else if (boardButton) LayoutUtil::layoutParentCenter(boardButton, 0, -size.height * 0.15f);
}

void UIBackgroundLayer::playCallback() {
    GameScene* round = GameScene::create(0);
    if (!round) {
        engine::log("UIBackgroundLayer: the round could not be created");
        return;
    }
    SoundPlayer::stopBGMusic();
    engine::Director::getInstance()->replaceScene(round);
}

void UIBackgroundLayer::boardCallback() {
    BoardDevScene* board = BoardDevScene::create();
    if (!board) {
        engine::log("UIBackgroundLayer: the board scene could not be created");
        return;
    }
    SoundPlayer::stopBGMusic();
    engine::Director::getInstance()->replaceScene(board);
}

void UIBackgroundLayer::setCurrrentLayerTouchEnable(bool enabled) { setTouchEnabled(enabled); }
