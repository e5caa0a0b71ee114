#include "Classes/UI/LoginLayer.h"

#include "Classes/Scenes/UIScene.h"
#include "engine/director/Director.h"
#include "framework/Resource/ResourceManager.h"

LoginLayer* LoginLayer::create() {
    LoginLayer* layer = new LoginLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool LoginLayer::init() { return UILayer::init(); }

void LoginLayer::onEnter() {
    UILayer::onEnter();
    loadOtherLayers();
}

void LoginLayer::loadOtherLayers() {
    if (isLeaving) return;
    static const char* const sheets[] = {"Images/plist/UI/Common", "Images/plist/UI/Popup",
                                         "Images/plist/UI/PetAssociated", "Images/plist/UI/Other"};
    ResourceManager* resources = ResourceManager::getInstance();
    for (const char* sheet : sheets)
        resources->loadPlistFromZCI(nullptr, std::string(sheet) + ".plist", std::string(sheet) + ".zci", true);
    UIScene* menu = UIScene::create();
    if (!menu) return;
    isLeaving = true;
    engine::Director::getInstance()->replaceScene(menu);
}

bool LoginLayer::onKeyBackClicked() {
    engine::Director::getInstance()->end();
    return true;
}
