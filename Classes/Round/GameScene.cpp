#include "Classes/Round/GameScene.h"

#include "Classes/Board/RandomManager.h"
#include "Classes/Player/Player.h"
#include "Classes/Round/GameLayer.h"
#include "engine/director/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/platform/Log.h"
#include "framework/Layout/LayoutUtil.h"

float GameScene::SCREEN_ADAPT_XOFFSET = 0.0f;
float GameScene::SCREEN_ADAPT_YOFFSET = 0.0f;
float GameScene::SCREEN_ADAPT_SCALE = 1.0f;

GameScene* GameScene::create(int mode) {
    GameScene* scene = new GameScene();
    if (scene->init(mode)) {
        scene->autorelease();
        return scene;
    }
    scene->release();
    return nullptr;
}

GameScene::~GameScene() {
    engine::log("=====>gamescene destory=====");
    RandomManager::initRandom();
    Player::getInstance()->setToolThunderPopEnabled(false);
    Player::getInstance()->setToolVacuumPopEnabled(false);
}

bool GameScene::init(int roundMode) {
    if (!engine::Scene::init()) return false;
    mode = roundMode;
    // The pre-round wealth snapshot ends here: in the round (and the screens it opens, such as the revival's
    // diamond shop) the real amounts are the only ones.
    Player::getInstance()->setTempMoney(-1);
    Player::getInstance()->setTempCrystal(-1);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    SCREEN_ADAPT_XOFFSET = (win.width - 614.0f) * 0.5f;
    if (win.width > 768.0f) SCREEN_ADAPT_SCALE = win.width / 768.0f;

    engine::Layer* container = engine::Layer::create();
    if (!container) return false;
    container->setContentSize(win);
    container->ignoreAnchorPointForPosition(false);
    container->setAnchorPoint(engine::Point(0.5f, 0.5f));
    container->setScale(SCREEN_ADAPT_SCALE);
    addChild(container);
    LayoutUtil::layoutParentCenter(container, 0, 0);
    containerLayer = container;
    gameLayer = GameLayer::create(mode, container);
    if (!gameLayer) return false;
    container->addChild(gameLayer, GameLayer::ZORDER_BACKGROUND + 3);
    // The board is laid out from the top of its 1024-high frame; on screens taller than the design the frame is
    // lifted so its top meets the top of the window, where the top occluder and the fail line are aligned.
    LayoutUtil::layoutParentLeftBottom(gameLayer, SCREEN_ADAPT_XOFFSET,
                                       SCREEN_ADAPT_YOFFSET + GameLayer::boardLift(win.height));
    return true;
}
