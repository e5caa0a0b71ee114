/*
 * Attaches the shared menu root during init and starts the menu music when the enter transition
 * ends.
 */
#include "Classes/Scenes/UIScene.h"

#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/UIBackgroundLayer.h"
#include "engine/platform/Log.h"
#include "framework/Layout/LayoutUtil.h"

UIScene* UIScene::create() {
    UIScene* scene = new UIScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    scene->release();
    return nullptr;
}

bool UIScene::init() {
    if (!engine::Scene::init()) return false;
    showUI();
    return true;
}

void UIScene::showUI() {
    UIBackgroundLayer* root = UIBackgroundLayer::getInstance();
    if (!root) return;
    // The root is a single shared instance and a node can have only one parent. If another scene
    // still holds it, this scene is created without the menu, and init still succeeds.
    if (root->getParent()) {
        engine::log("UIScene::showUI: the menu root still belongs to another scene");
        return;
    }
    addChild(root);
    LayoutUtil::layoutParentLeftBottom(root, 0, 0);
}

void UIScene::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    SoundPlayer::play(SOUND_BG_UI, 1, 0);
}
