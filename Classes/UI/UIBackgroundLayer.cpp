/*
 * Runs the menu scene: opens screens by id over a background and a shared top bar, and closes them
 * again with a scale animation. switchToLayer creates a screen, tags it as a pop-up or a full
 * screen and moves the touches to it. The removal methods go through hideLayer, whose final step
 * hideStep takes the screen out and finds the one below from the layer stack. currentLayer follows
 * the active screen, and its tag decides what hideStep and the back key do. isSwitching covers a
 * running animation, while isBackKeyBusy covers a back key press until its result is over.
 */
#include "Classes/UI/UIBackgroundLayer.h"

#include <algorithm>
#include <functional>
#include <string>

#include "Classes/Player/Player.h"
#include "Classes/Scenes/GameStatus.h"
#include "Classes/Scenes/UICoverLayer.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/MenuDialogs.h"
#include "Classes/UI/MenuScreens.h"
#include "Classes/UI/MenuTexts.h"
#include "Classes/UI/UIMainLayerTop.h"
#include "Classes/Utils/SimpleDialogLayer.h"
#include "Classes/Utils/VerticalButtonTableView.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "framework/Bridge/JniUtils.h"
#include "framework/Layer/UIConstants.h"
#include "framework/Layer/UILayerManager.h"
#include "framework/Layout/LayoutUtil.h"
#include "framework/Resource/ResourceManager.h"

namespace {
const char* const BACKGROUND = "Images/plist/UI/game_main_bg_1.jpg";
constexpr int NOT_AVAILABLE_DIALOG_TYPE = 0;
constexpr int NO_GUIDE = -1;

}  // namespace

UIBackgroundLayer* UIBackgroundLayer::instance = nullptr;

UIBackgroundLayer* UIBackgroundLayer::getInstance() {
    if (instance) return instance;
    UIBackgroundLayer* layer = new UIBackgroundLayer();
    // Set before init, because init already opens the first screen: code run from there that asks
    // for the instance gets this one instead of creating a second. A failed init takes it back.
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
    // Only the registered instance clears the pointer, so the end of another one cannot wipe a
    // live root.
    if (instance == this) instance = nullptr;
}

bool UIBackgroundLayer::init() {
    if (!UILayer::init()) return false;
    isSwitching = false;
    isBackKeyBusy = false;
    setTouchPenetrate(true);
    // The top bar must exist before the first switchToLayer, which turns its touches on and moves
    // it up in the layer stack.
    addChildItems();
    layout();
    currentLayer = nullptr;
    firstScreenId = GameStatus::firstMenuScreenFor(Player::getInstance()->getGameStatus());
    switchToLayer(firstScreenId);
    return true;
}

void UIBackgroundLayer::addChildItems() {
    background = ResourceManager::getInstance()->createSprite(this, BACKGROUND);
    if (background) addChild(background, 0);
    topBar = UIMainLayerTop::create();
    if (topBar) addChild(topBar, ZORDER_TOP_BAR);
}

void UIBackgroundLayer::layout() {
    const engine::Size size = getContentSize();
    if (background) {
        // Cover the whole layer, keeping the picture's proportions.
        const engine::Size pic = background->getContentSize();
        if (pic.width > 0 && pic.height > 0)
            background->setScale(std::max(size.width / pic.width, size.height / pic.height));
        // The larger of the two ratios is used: a 640 x 960 layer with a 320 x 640 picture gives
        // max(2, 1.5) = 2, so the picture becomes 640 x 1280 and its height runs over the edges
        // evenly.
        LayoutUtil::layoutParentCenter(background);
    }
    if (topBar) LayoutUtil::layoutParentTop(topBar, 0, 0);
}

void UIBackgroundLayer::logShield() const { engine::log("////////////uibackgroundlayer touch shield/////////////"); }

void UIBackgroundLayer::showNotAvailable(int id) {
    engine::log("UIBackgroundLayer: menu screen %d is not available yet", id);
    MenuDialogs::show("", MenuTexts::get("menu_not_available"), MenuTexts::get("button04"),
                      NOT_AVAILABLE_DIALOG_TYPE, static_cast<Layer*>(nullptr), nullptr, nullptr);
}

void UIBackgroundLayer::switchToLayer(int id) {
    if (isBackKeyBusy || isSwitching) {
        logShield();
        return;
    }
    if (!MenuScreens::isKnown(id)) {
        engine::log("UIBackgroundLayer::switchToLayer: unknown screen id %d", id);
        return;
    }
    const bool popup = MenuScreens::isPopup(id);
    // The dimming layer is made first, so the screen lies above it in the layer stack (a touch-disabled dimming
    // layer above its pet card would block the card).
    UICoverLayer* cover = popup ? UICoverLayer::create() : nullptr;
    UILayer* screen = MenuScreens::create(id);
    // No member has changed up to this point, so a screen that cannot be created leaves the
    // current one in use.
    if (!screen) {
        showNotAvailable(id);
        return;
    }
    // The old screen stays in place and just loses its touches; hideStep gives them back when the
    // new one closes.
    if (currentLayer) setLayerTouchEnable(currentLayer, false);
    if (cover && (id == MenuScreens::PET_INTRODUCE_LOCK || id == MenuScreens::PET_INTRODUCE_UNLOCK))
        cover->setTouchEnabled(false);
    currentLayer = screen;
    if (topBar) {
        // A pop-up turns the bar off, so its buttons cannot open another screen underneath.
        topBar->setTouchPenetrate(!popup);
        topBar->setTouchEnabled(!popup);
    }
    int zOrder = ZORDER_FULL_SCREEN;
    if (popup) {
        if (cover) {
            // Cover and pop-up share one z order above the bar, so the cover must be added first
            // to be drawn below the screen.
            addChild(cover, ZORDER_POPUP);
            cover->setTouchPenetrate(true);
            LayoutUtil::layoutParentLeftBottom(cover, 0, 0);
        }
        // This tag makes hideStep remove the cover as well and lets the back key close the screen.
        // It replaces a tag the screen gave itself.
        screen->setTag(UIConstants::TAG_UI_POPUP_LAYER);
        zOrder = ZORDER_POPUP;
    } else {
        // The new full screen joined the stack when it was created, so the bar is raised above it
        // again. hideStep relies on this when it finds the bar on top.
        if (topBar) UILayerManager::getInstance()->moveLayerToTop(topBar);
        screen->setTag(id == MenuScreens::FRIENDS_RANK ? UIConstants::TAG_UI_MAIN_LAYER
                                                       : UIConstants::TAG_UI_MAIN_OTHER_LAYER);
    }
    isSwitching = true;
    addChild(screen, zOrder);
    LayoutUtil::layoutParentLeftBottom(screen, 0, 0);
    // The action holds a reference to the root, so the flag is still there to be cleared when the
    // animation ends.
    engine::RefPtr<UIBackgroundLayer> self(this);
    screen->runAction(engine::Sequence::create(
        engine::EaseOut::create(engine::ScaleTo::create(SHOW_SECONDS, 1.0f), SHOW_EASE_RATE),
        engine::CallFunc::create([self] { self->isSwitching = false; })));
    // SHOW_SCORE is left with the touch state it set up itself.
    if (id != MenuScreens::SHOW_SCORE) setLayerTouchEnable(currentLayer, true);
}

void UIBackgroundLayer::setLayerTouchEnable(Layer* layer, bool on) {
    if (!layer) return;
    // Replaced on every call, and null when the layer has no table view, so currentTableView
    // belongs to the layer switched last, not necessarily to the current one.
    currentTableView = layer->getChildByTag(UIConstants::TAG_UI_TABLE_VIEW);
    if (auto* list = dynamic_cast<VerticalButtonTableView*>(currentTableView)) list->setTableViewEnable(on);
    else if (auto* table = dynamic_cast<engine::Layer*>(currentTableView)) table->setTouchEnabled(on);
    layer->setTouchEnabled(on);
    layer->setTouchPenetrate(on);
}

void UIBackgroundLayer::setCurrrentLayerTouchEnable(bool on) {
    if (!currentLayer) return;
    const int tag = currentLayer->getTag();
    // Under a pop-up the bar keeps its state; it follows the current screen only when that is a
    // full one.
    if ((tag == UIConstants::TAG_UI_MAIN_LAYER || tag == UIConstants::TAG_UI_MAIN_OTHER_LAYER) && topBar) {
        topBar->setTouchPenetrate(on);
        topBar->setTouchEnabled(on);
    }
    setLayerTouchEnable(currentLayer, on);
}

bool UIBackgroundLayer::isCurrentLayerMainOther() const {
    return currentLayer && currentLayer->getTag() == UIConstants::TAG_UI_MAIN_OTHER_LAYER;
}

void UIBackgroundLayer::hideLayer(Layer* layer, float seconds, std::function<void()> after) {
    currentLayer = layer;
    isSwitching = true;
    engine::RefPtr<UIBackgroundLayer> self(this);
    // hideStep removes the layer from its parent while this action is still running on it, so the
    // callback needs its own reference to it.
    engine::RefPtr<Layer> hold(layer);
    engine::FiniteTimeAction* shrink =
        engine::EaseIn::create(engine::ScaleTo::create(seconds, HIDDEN_SCALE), HIDE_EASE_RATE);
    layer->runAction(engine::Sequence::create(shrink, engine::CallFunc::create([self, hold, after] {
        self->hideStep(hold.get());
        // Cleared before `after` runs, because `after` may open the next screen and switchToLayer
        // refuses while the flag is set.
        self->isSwitching = false;
        if (after) after();
    })));
}

void UIBackgroundLayer::removeLayer(Layer* layer) {
    // Only isSwitching is tested: the back key sets isBackKeyBusy before it comes here, so testing
    // that too would refuse its own request. The flag is cleared once the screen is gone.
    if (isSwitching) {
        logShield();
        return;
    }
    if (!layer) return;
    hideLayer(layer, HIDE_SECONDS, [this] { isBackKeyBusy = false; });
}

void UIBackgroundLayer::openAfterRemoval(int id) {
    Player* player = Player::getInstance();
    // The pet screens also need a pet, which is taken from the Player's level-up id; other ids go
    // straight to switchToLayer.
    if (id == MenuScreens::PET_INTRODUCE_LOCK || id == MenuScreens::PET_INTRODUCE_UNLOCK)
        showPetDetails(player->getPetLevelUpId(), id == MenuScreens::PET_INTRODUCE_UNLOCK);
    else if (id == MenuScreens::PET_LEVEL_UP_DIALOG)
        showPetLevelUpDialog(player->getPetLevelUpId(), nullptr);
    else
        switchToLayer(id);
}

void UIBackgroundLayer::removeWithCreateLayer(Layer* layer, int id) {
    if (isBackKeyBusy || isSwitching) {
        logShield();
        return;
    }
    if (!layer) return;
    hideLayer(layer, 0, [this, id] { openAfterRemoval(id); });
}

void UIBackgroundLayer::remove2WithCreateLayer(Layer* first, Layer* second, int) {
    if (isBackKeyBusy || isSwitching) {
        logShield();
        return;
    }
    if (!first || !second) return;
    // The second layer waits until the first is gone, so it is held by a reference in between. Its
    // own hideLayer call raises isSwitching again, and the level-up screen opens after both hide
    // steps.
    engine::RefPtr<Layer> next(second);
    hideLayer(first, 0, [this, next] {
        hideLayer(next.get(), 0, [this] { switchToLayer(MenuScreens::PET_LEVEL_UP); });
    });
}

void UIBackgroundLayer::removeLayerForGamePropsLayer(Layer* layer) {
    if (isSwitching) {
        logShield();
        return;
    }
    if (!layer) return;
    hideLayer(layer, HIDE_SECONDS, [this] {
        isBackKeyBusy = false;
        Player* player = Player::getInstance();
        // The temporary wealth is reset before the message is posted, so a listener that reads it
        // while reloading sees the profile's values.
        player->setTempMoney(player->getRecMoney());
        player->setTempCrystal(player->getRecCrystal());
        engine::NotificationCenter::getInstance()->postNotification("propslistview",
                                                                    engine::NotificationObject("reloadWithInit"));
    });
}

void UIBackgroundLayer::hideStep(Layer* layer) {
    // The tag is read first, as it decides after the removal whether a cover has to go too.
    const int tag = layer->getTag();
    layer->removeFromParentAndCleanup(true);
    UILayerManager* stack = UILayerManager::getInstance();
    if (tag == UIConstants::TAG_UI_POPUP_LAYER) {
        // The pop-up's dimming layer is now on top of the stack.
        if (Layer* cover = stack->getTopLayer(); dynamic_cast<UICoverLayer*>(cover))
            cover->removeFromParentAndCleanup(true);
    }
    engine::Node* top = stack->getTopLayer();
    // Tables and sliders have their own places in the stack; climbing the parents leads to the
    // screen that holds them.
    while (top && (top->getTag() == UIConstants::TAG_UI_TABLE_VIEW ||
                   top->getTag() == UIConstants::TAG_UI_CONTROL_SLIDER))
        top = top->getParent();
    currentLayer = dynamic_cast<Layer*>(top);
    if (!currentLayer) return;
    const int topTag = currentLayer->getTag();
    if (topTag == UIConstants::TAG_UI_MAIN_LAYER || topTag == UIConstants::TAG_UI_MAIN_OTHER_LAYER) {
        if (topBar) {
            topBar->setTouchPenetrate(true);
            topBar->setTouchEnabled(true);
        }
        setLayerTouchEnable(currentLayer, true);
    } else if (topTag == UIConstants::TAG_UI_PUBLIC_LAYER) {
        currentLayer->setTouchPenetrate(true);
        currentLayer->setTouchEnabled(true);
        // The screen below the bar: the root's last child but one.
        const auto& kids = getChildren();
        // The bar was raised above its screen, so the screen is looked up among the children: with
        // background, screen and bar that is index 3 - 2 = 1. With no screen in between, the cast
        // of the background picture gives null.
        currentLayer = nullptr;
        if (kids.size() >= 2) currentLayer = dynamic_cast<Layer*>(kids[kids.size() - 2]);
        if (currentLayer == topBar) currentLayer = nullptr;
        if (currentLayer) setLayerTouchEnable(currentLayer, true);
    } else {
        // What remains is typically a pop-up under the closed one: it gets its touches back and
        // the bar stays off.
        setLayerTouchEnable(currentLayer, true);
    }
}

void UIBackgroundLayer::showPetDetails(int petId, bool unlocked) {
    const int id = unlocked ? MenuScreens::PET_INTRODUCE_UNLOCK : MenuScreens::PET_INTRODUCE_LOCK;
    Layer* before = currentLayer;
    switchToLayer(id);
    // switchToLayer may refuse or find no screen. An unchanged currentLayer shows this, and the
    // pet is then not handed to the old screen.
    if (currentLayer != before)
        if (auto* pet = dynamic_cast<MenuPetScreen*>(currentLayer)) pet->setPetArguments(petId, nullptr);
}

void UIBackgroundLayer::showPetLevelUpDialog(int petId, Layer* layer) {
    Layer* before = currentLayer;
    switchToLayer(MenuScreens::PET_LEVEL_UP_DIALOG);
    // Same test as in showPetDetails, with the asking layer passed on as well.
    if (currentLayer != before)
        if (auto* pet = dynamic_cast<MenuPetScreen*>(currentLayer)) pet->setPetArguments(petId, layer);
}

bool UIBackgroundLayer::onKeyBackClicked() {
    const int tag = currentLayer ? currentLayer->getTag() : 0;
    engine::log("======UIBackgroundLayer==keyBackClicked=layerTag %d", tag);
    // The key is swallowed while something is running or a guide mark is due; returning true
    // reports it as handled.
    if (isBackKeyBusy || isSwitching || Player::getInstance()->getShouldShowGuideMark() != NO_GUIDE) return true;
    // Raised before the branches, so each of them has to see that it is lowered again, or the key
    // and switchToLayer stay blocked.
    isBackKeyBusy = true;
    if (tag == UIConstants::TAG_UI_POPUP_LAYER) {
        engine::log("======UIBackgroundLayer==keyBackClicked=default-layer");
        SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
        // isSwitching was tested above, so this call is accepted, and its closing step lowers
        // isBackKeyBusy.
        removeLayer(currentLayer);
    } else if (tag == UIConstants::TAG_UI_MAIN_LAYER) {
        engine::log("======UIBackgroundLayer==keyBackClicked=N_GAME_START_LAYER");
        SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
        if (JniUtils::isFeaturedDataReady()) {
            JniUtils::showFeaturedDlg();
            isBackKeyBusy = false;
        } else if (SimpleDialogLayer* dialog =
                       MenuDialogs::showExit(this, &UIBackgroundLayer::endPrdgrass, &UIBackgroundLayer::cancelExit)) {
            // Closing the dialog by any other way lets the back key work again too.
            engine::RefPtr<UIBackgroundLayer> self(this);
            dialog->setDismissHandler([self] { self->isBackKeyBusy = false; });
        } else {
            isBackKeyBusy = false;
        }
    } else {
        // A full screen that did not handle the key itself: nothing to do, and the key must keep working.
        isBackKeyBusy = false;
    }
    return true;
}

void UIBackgroundLayer::endPrdgrass() { engine::Director::getInstance()->end(); }

// Lets the back key and the screen switches work again when the player stays.
void UIBackgroundLayer::cancelExit() { isBackKeyBusy = false; }
