/*
 * Looks up the menu root on each call and forwards screen changes to it; without a root, showAlone
 * and removeAlone edit the running scene directly. On that second path a swap removes the old
 * screen before it creates the new one, and a pet screen gets its pet id only after it has joined
 * the scene. The other helpers post notifications, read the snapshot amounts and attach message
 * dialogs.
 */
#include "Classes/UI/MenuFlow.h"

#include "Classes/Player/Player.h"
#include "Classes/Scenes/UICoverLayer.h"
#include "Classes/UI/BuyDiamondsLayer2.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/UI/UIBackgroundLayer.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "framework/Layer/UIConstants.h"
#include "framework/Layout/LayoutUtil.h"

namespace MenuFlow {
namespace {
// Pop-ups lie above full screens, and message dialogs above both.
constexpr int POPUP_Z = 40;
constexpr int FULL_Z = 20;
constexpr int DIALOG_Z = 1000;

UIBackgroundLayer* root() { return UIBackgroundLayer::peekInstance(); }

// Without a menu root: the screen on the running scene, a pop-up over its own dimming layer.
UILayer* showAlone(int id) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    UILayer* screen = scene ? MenuScreens::create(id) : nullptr;
    if (!screen) {
        engine::log("MenuFlow: screen %d is not available here", id);
        return nullptr;
    }
    const bool popup = MenuScreens::isPopup(id);
    if (popup) {
        if (UICoverLayer* cover = UICoverLayer::create()) {
            // Under the two pet introduction screens the cover does not let touches through; under
            // the other pop-ups it does.
            cover->setTouchPenetrate(id != MenuScreens::PET_INTRODUCE_LOCK && id != MenuScreens::PET_INTRODUCE_UNLOCK);
            // Z order -1 puts the cover beneath the screen's own content, and as a child it leaves
            // the scene together with the screen.
            screen->addChild(cover, -1);
            LayoutUtil::layoutParentLeftBottom(cover);
        }
    }
    screen->setTag(popup ? UIConstants::TAG_UI_POPUP_LAYER : UIConstants::TAG_UI_MAIN_OTHER_LAYER);
    scene->addChild(screen, popup ? POPUP_Z : FULL_Z);
    LayoutUtil::layoutParentLeftBottom(screen);
    return screen;
}

void removeAlone(Layer* screen) {
    if (!screen) return;
    // Leaving the parent may drop the last reference, so keep holds the screen until
    // removeFromParent has finished.
    engine::RefPtr<Layer> keep(screen);
    if (screen->getParent()) screen->removeFromParent();
}

void withPet(UILayer* screen, int petId, Layer* from) {
    // A null screen, or one that takes no pet, fails the cast and is skipped.
    if (auto* petScreen = dynamic_cast<MenuPetScreen*>(screen)) petScreen->setPetArguments(petId, from);
}
}  // namespace

void switchToLayer(int id) {
    if (UIBackgroundLayer* r = root()) r->switchToLayer(id);
    else showAlone(id);
}

void removeLayer(Layer* screen) {
    if (UIBackgroundLayer* r = root()) r->removeLayer(screen);
    else removeAlone(screen);
}

void removeWithCreateLayer(Layer* screen, int id) {
    if (UIBackgroundLayer* r = root()) {
        r->removeWithCreateLayer(screen, id);
        return;
    }
    removeAlone(screen);
    // The pet screens need a pet id that the arguments lack, so the player's stored level-up id
    // stands in: screen 23 opens that pet as owned, screen 22 as not owned.
    const int pet = Player::getInstance()->getPetLevelUpId();
    if (id == MenuScreens::PET_INTRODUCE_LOCK || id == MenuScreens::PET_INTRODUCE_UNLOCK)
        showPetDetails(pet, id == MenuScreens::PET_INTRODUCE_UNLOCK);
    else if (id == MenuScreens::PET_LEVEL_UP_DIALOG)
        showPetLevelUpDialog(pet, nullptr);
    else
        showAlone(id);
}

void remove2WithCreateLayer(Layer* first, Layer* second) {
    if (UIBackgroundLayer* r = root()) {
        r->remove2WithCreateLayer(first, second, 0);
        return;
    }
    removeAlone(first);
    removeAlone(second);
    showAlone(MenuScreens::PET_LEVEL_UP);
}

void showPetDetails(int petId, bool owned) {
    if (UIBackgroundLayer* r = root()) {
        r->showPetDetails(petId, owned);
        return;
    }
    withPet(showAlone(owned ? MenuScreens::PET_INTRODUCE_UNLOCK : MenuScreens::PET_INTRODUCE_LOCK), petId, nullptr);
}

void showPetLevelUpDialog(int petId, Layer* opener) {
    if (UIBackgroundLayer* r = root()) {
        r->showPetLevelUpDialog(petId, opener);
        return;
    }
    withPet(showAlone(MenuScreens::PET_LEVEL_UP_DIALOG), petId, opener);
}

void setCurrentLayerTouchEnable(bool enabled) {
    // Has no effect without a root.
    if (UIBackgroundLayer* r = root()) r->setCurrrentLayerTouchEnable(enabled);
}

bool isLayerSwitching() {
    UIBackgroundLayer* r = root();
    return r && r->isLayerSwitching();
}

void openDiamondShop() { BuyDiamondsLayer2::showOnRunningScene(); }

bool isSnapshotActive() {
    Player* p = Player::getInstance();
    // A negative amount means not set, while 0 counts as set: 0 and 0 is active, 50 and -1 is not.
    return p->getTempMoney() >= 0 && p->getTempCrystal() >= 0;
}

void postTopBar(const char* what) {
    engine::NotificationCenter::getInstance()->postNotification("uimainlayertop", engine::NotificationObject(what));
}

void postPropsList(const char* what) {
    engine::NotificationCenter::getInstance()->postNotification("propslistview", engine::NotificationObject(what));
}

SimpleDialogLayer* addDialog(SimpleDialogLayer* dialog, const std::string& message) {
    // The dialog must not be null; showDialog checks that and sets the actions before it calls
    // here.
    dialog->setDialogContent("", message, MenuWidgets::text("button04"));
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    scene->addChild(dialog, DIALOG_Z);
    LayoutUtil::layoutParentLeftBottom(dialog);
    return dialog;
}
}  // namespace MenuFlow
