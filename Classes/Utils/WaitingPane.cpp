/*
 * Shows a waiting screen with a half-transparent background and a looping-independent setup of its
 * bear animation in init. While it is in a scene, it is registered with the NetworkUpdater as the
 * current waiting pane.
 */
#include "Classes/Utils/WaitingPane.h"

#include "Classes/Net/NetworkUpdater.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"

WaitingPane* WaitingPane::create() {
    auto* pane = new WaitingPane();
    if (!pane->init()) {
        delete pane;
        return nullptr;
    }
    pane->autorelease();
    return pane;
}

bool WaitingPane::init() {
    if (!Layer::init()) return false;
    const engine::Size size = getContentSize();
    background = engine::Sprite::createWithSpriteFrameName("loading_bg.png");
    if (background) {
        // 127 of 255 is about half opacity.
        background->setOpacity(127);
        background->setAnchorPoint(engine::Point(0.5f, 0.5f));
        background->setPosition(engine::Point(size.width / 2, size.height / 2));
        addChild(background);
    }
    // Without its armature data (not loaded) the pane is shown without the bear.
    if (engine::Armature* bear = engine::Armature::create("LoadingBear")) {
        bear->setPosition(engine::Point(size.width / 2, size.height / 2));
        addChild(bear);
        // The animation may be missing even when the armature exists, so it is checked separately.
        if (bear->getAnimation()) {
            bear->getAnimation()->setAnimationScale(0.4f);
            bear->getAnimation()->play("jump", -1, -1, 1);
        }
    }
    return true;
}

void WaitingPane::onEnter() {
    Layer::onEnter();
    engine::log("WaitingPane::onEnter()");
    NetworkUpdater::getInstance()->setCurrentWaitingPane(this);
}

void WaitingPane::onExit() {
    engine::log("WaitingPane::onExit()");
    // Passes this pane along, so the updater is told which pane is leaving, and does so before the
    // base class finishes the exit.
    NetworkUpdater::getInstance()->clearCurrentWaitingPane(this);
    Layer::onExit();
}

// Claims each touch offered to the pane, wherever it lands.
bool WaitingPane::ccTouchBegan(engine::Touch*, engine::Event*) { return true; }
