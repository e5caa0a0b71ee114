/*
 * Shows a background for a second and then replaces the scene with a new round. onEnter adds the
 * picture and schedules update, which does its work once.
 */
#include "Classes/Scenes/CoverLayer.h"

#include "Classes/Round/GameScene.h"
#include "Classes/Sound/SoundPlayer.h"
#include "engine/director/Director.h"
#include "engine/nodes/Sprite.h"
#include "framework/Layout/LayoutUtil.h"
#include "framework/Resource/ResourceManager.h"

namespace {
const char* const kBackground = "Images/plist/UI/game_main_bg_1.jpg";
}

CoverLayer* CoverLayer::create() {
    CoverLayer* layer = new CoverLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool CoverLayer::init() {
    if (!UILayer::init()) return false;
    setTouchEnabled(false);
    return true;
}

void CoverLayer::onEnter() {
    UILayer::onEnter();
    // Entering again must not add a second background. The flag is set before loading, so a
    // picture that failed to load is not tried again.
    if (!hasBackground) {
        hasBackground = true;
        if (engine::Sprite* bg = ResourceManager::getInstance()->createSprite(this, kBackground)) {
            addChild(bg);
            LayoutUtil::layoutParentCenter(bg, 0, 0);
        }
    }
    schedule([this](float dt) { update(dt); }, "cover", 1.0f);
}

void CoverLayer::update(float) {
    // Guards against another tick starting a second round.
    if (started) return;
    started = true;
    unschedule("cover");
    SoundPlayer::stopBGMusic();
    // If the round cannot be created, this scene stays.
    if (GameScene* round = GameScene::create(0)) engine::Director::getInstance()->replaceScene(round);
}

bool CoverLayer::onKeyBackClicked() {
    engine::Director::getInstance()->end();
    return true;
}
