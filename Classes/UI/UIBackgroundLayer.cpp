#include "Classes/UI/UIBackgroundLayer.h"

#include "Classes/Player/Player.h"
#include "Classes/Scenes/GameStatus.h"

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
    return true;
}
