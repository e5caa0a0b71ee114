/*
 * Shows the pause screen and turns its three buttons into a resume or a way back to the menus.
 * initWithGame builds the dimmed scene pictures and the buttons and may show the advertisement
 * banner; each button callback first passes takePress, which lets one press through and hides the
 * banner. Resuming goes to GameLayer, while the other two buttons share leaveRound and differ in
 * the status they store.
 */
#include "Classes/UI/GamePauseLayer.h"

#include <cstdio>

#include "Classes/Board/Pop.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Player/Player.h"
#include "Classes/Round/GameLayer.h"
#include "Classes/Scenes/GameStatus.h"
#include "Classes/Scenes/UIScene.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/OverlayKit.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "framework/Bridge/JniUtils.h"
#include "framework/Layout/LayoutUtil.h"

namespace {

constexpr int DIMMED_OPACITY = 63;
constexpr float CAPTION_SCALE = 1.3f;

// Results longer than 95 characters are cut; the pattern must hold exactly one integer
// placeholder.
std::string numbered(const char* pattern, int n) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, n);
    return buffer;
}

}  // namespace

GamePauseLayer* GamePauseLayer::create(GameLayer* game) {
    auto* layer = new GamePauseLayer(game);
    if (layer->initWithGame()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool GamePauseLayer::initWithGame() {
    if (!UILayer::init()) return false;
    OverlayKit::loadUiSheets();
    addChildItems();
    // The flag records that the banner is showing, so it is not switched on twice and takePress
    // knows whether to hide it.
    if (Player::s_isAdLoaded && !Player::getInstance()->getIsShowADs()) {
        JniUtils::AdMobSetAdViewVisibility(true, 0);
        Player::getInstance()->setIsShowADs(true);
    }
    if (JniUtils::isFeaturedDataReady()) JniUtils::showFeaturedDlg4Pause();
    return true;
}

void GamePauseLayer::addChildItems() {
    // Without a game, the pictures of scene 0 are used.
    const int tag = game ? game->getSceneTag() : 0;
    engine::Node* background = OverlayKit::image(this, numbered("Images/game/game_scene_%d.jpg", tag));
    background->setOpacity(DIMMED_OPACITY);
    addChild(background);
    LayoutUtil::layoutParentCenter(background);
    engine::Node* occluder = OverlayKit::picture(numbered("game_scene_top_%d.png", tag));
    occluder->setOpacity(DIMMED_OPACITY);
    addChild(occluder);
    const float h = occluder->getContentSize().height;
    // The offset is the picture's height less a strip of half a pop plus the occluder length: a
    // height of 200 and a strip of 120 give 80.
    LayoutUtil::layoutParentTop(occluder, 0, h - (Pop::POP_SIZE / 2.0f + PopMatrix::OCCLUDER_LENGTH));
    engine::Node* title = OverlayKit::picture("game_title_paused.png");
    addChild(title, 1);
    LayoutUtil::layoutParentTop(title, 0, -170);
    struct Entry {
        const char* frame;
        const char* caption;
        float top;
        void (GamePauseLayer::*action)(engine::Ref*);
        ScaleMenuItemSprite** slot;
    };
    const Entry entries[] = {
        {"game_btn_yellow_bg.png", "button11", -320, &GamePauseLayer::menuCallback, &menuButton},
        {"game_btn_green_bg.png", "button10", -460, &GamePauseLayer::newGameCallback, &newGameButton},
        {"game_btn_red_bg.png", "button09", -600, &GamePauseLayer::cancelCallback, &resumeButton},
    };
    for (const Entry& e : entries) {
        engine::Node* face = OverlayKit::picture(e.frame, engine::Size(188, 90));
        engine::Node* caption = OverlayKit::label(OverlayKit::localized(e.caption), OverlayKit::FONT_SHADOW, CAPTION_SCALE);
        face->addChild(caption);
        LayoutUtil::layoutParentCenter(caption, 2, 7);
        // Copied out of the entry, since the table is gone by the time a tap runs the stored
        // lambda.
        auto action = e.action;
        *e.slot = OverlayKit::button(this, face, [this, action] { (this->*action)(nullptr); });
        if (*e.slot) LayoutUtil::layoutParentTop(*e.slot, 0, e.top);
    }
}

// busy is never set back in this class, so after one accepted press the button callbacks return at
// once.
bool GamePauseLayer::takePress() {
    if (busy) return false;
    busy = true;
    if (Player::getInstance()->getIsShowADs()) {
        JniUtils::AdMobSetAdViewVisibility(false, 0);
        Player::getInstance()->setIsShowADs(false);
    }
    return true;
}

void GamePauseLayer::cancelCallback(engine::Ref*) {
    if (!takePress()) return;
    // Touches are off while the round resumes, so no further tap reaches this layer in the
    // meantime.
    setTouchEnabled(false);
    if (game) game->resumeGame(this);
    setTouchEnabled(true);
}

bool GamePauseLayer::onKeyBackClicked() {
    setTouchEnabled(false);
    if (game) game->resumeGame(this);
    setTouchEnabled(true);
    return true;
}

void GamePauseLayer::menuCallback(engine::Ref*) {
    if (!takePress()) return;
    engine::log("======GamePauseLayer==menuCallback==");
    leaveRound(GameStatus::STATUS_LEFT_ROUND);
}

void GamePauseLayer::newGameCallback(engine::Ref*) {
    if (!takePress()) return;
    engine::log("======GamePauseLayer==newGameCallback==");
    leaveRound(GameStatus::STATUS_NEW_GAME);
}

// The director is resumed before the scene change so the menus do not start under a pause, and the
// status is stored before UIScene::create, so it is in place while the menus are built.
void GamePauseLayer::leaveRound(int status) {
    // Nothing of the round is credited: its score and coins end with its scene, and no record changes.
    engine::Director::getInstance()->resume();
    SoundPlayer::stopBGMusic();
    Player::getInstance()->setGameStatus(status);
    if (UIScene* menus = UIScene::create()) engine::Director::getInstance()->replaceScene(menus);
}
