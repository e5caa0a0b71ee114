#include "Classes/Scenes/LoadingScene.h"

#include "Classes/UI/LoginLayer.h"
#include "engine/armature/ArmatureDataManager.h"
#include "framework/Layout/LayoutUtil.h"
#include "framework/Resource/ResourceManager.h"

LoadingScene* LoadingScene::create() {
    LoadingScene* scene = new LoadingScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    scene->release();
    return nullptr;
}

bool LoadingScene::init() {
    if (!engine::Scene::init()) return false;
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
        "Armature/LoadingBear.png", "Armature/LoadingBear.plist", "Armature/LoadingBear.xml");
    ResourceManager* resources = ResourceManager::getInstance();
    resources->loadPlistFromZCI(nullptr, "Images/plist/Share/Share.plist", "Images/plist/Share/Share.zci", true);
    // The dialogs the login screen may show (network errors, a failed Facebook binding) draw from the common
    // sheet; the login loads it again with the other menu sheets.
    resources->loadPlistFromZCI(nullptr, "Images/plist/UI/Common.plist", "Images/plist/UI/Common.zci", true);
    LoginLayer* login = LoginLayer::create();
    if (!login) return false;
    addChild(login);
    LayoutUtil::layoutParentLeftBottom(login, 0, 0);
    return true;
}
