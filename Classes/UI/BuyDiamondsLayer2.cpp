/*
 * Shows the diamond shop and, while it is on screen, carries store and offer wall results to
 * IAPManager. Results wait in static variables until update() runs handOver() and then the
 * manager's own update; outcomes come back as strings through notificationCallback(). Opening
 * switches off the touches of the screen underneath and hides the advert, and hideLayerCallback()
 * brings both back. The free diamonds button's enabled state also records whether an offer wall
 * request is open, which the back key respects.
 */
#include "Classes/UI/BuyDiamondsLayer2.h"

#include "Classes/Player/Player.h"
#include "Classes/Scenes/GameStatus.h"
#include "Classes/Scenes/UICoverLayer.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/BuyDiamondsListView.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/Platform/IAPManager.h"
#include "Classes/UI/UIBackgroundLayer.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "Classes/Utils/SimpleDialogLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "framework/Bridge/JniUtils.h"
#include "framework/Layer/UIConstants.h"
#include "framework/Layout/LayoutUtil.h"

namespace {
constexpr int DIALOG_TYPE_NOTICE = 3;
constexpr int LIST_Z_ORDER = 100;
constexpr int AD_POSITION_DEFAULT = 0;
constexpr int DIALOG_Z = 1000;
constexpr int SHOP_Z = 60;
constexpr float PANEL_HEIGHT = 800;
constexpr float SHOP_DY = 15;
constexpr float CLOSE_INSET = 45;
constexpr int CLOSE_Z = 2;
}  // namespace

// These outlive any single shop: a result that arrives while none is shown waits here for the next
// shop's first update. handOver() lowers the result flags as it takes them, while
// s_bHasInitPurchase stays set once raised.
bool BuyDiamondsLayer2::s_bVerifyPurchase = false;
std::string BuyDiamondsLayer2::s_strOrignalJson;
std::string BuyDiamondsLayer2::s_strSignature;
bool BuyDiamondsLayer2::s_bHasTapjoyDone = false;
int BuyDiamondsLayer2::s_iTapjoyAmount = 0;
bool BuyDiamondsLayer2::s_iTapjoyInitFailed = false;
bool BuyDiamondsLayer2::s_bHasInitPurchase = false;

BuyDiamondsLayer2* BuyDiamondsLayer2::create() {
    auto* layer = new BuyDiamondsLayer2();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The observer added in init() captures this, so it must not outlive the layer.
BuyDiamondsLayer2::~BuyDiamondsLayer2() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

BuyDiamondsLayer2* BuyDiamondsLayer2::showOnRunningScene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Without a running scene no shop is created, so there is nothing to free.
    BuyDiamondsLayer2* shop = scene ? create() : nullptr;
    if (!shop) return nullptr;
    scene->addChild(shop, SHOP_Z);
    LayoutUtil::layoutParentLeftBottom(shop);
    return shop;
}

bool BuyDiamondsLayer2::init() {
    if (!UILayer::init()) return false;
    engine::NotificationCenter::getInstance()->addObserver(
        this,
        [this](const engine::NotificationObject& o) {
            if (o.isString()) notificationCallback(o.asString());
        },
        IAPManager::NOTIFY_CHANNEL);
    setTouchPenetrate(true);
    // init() clears the opener, so setOpenerLayer() has to be called after create(). For the same
    // reason the call below reaches the menu root, never an opener, whose touches the caller
    // switches off itself.
    openerLayer.reset();
    if (Player::getInstance()->getGameStatus() != GameStatus::STATUS_GOLD_LOTTERY) setOpenerTouches(false);
    addChildItems();
    setAdvertVisible(false);
    return true;
}

void BuyDiamondsLayer2::addChildItems() {
    using namespace MenuWidgets;
    if (UICoverLayer* cover = UICoverLayer::create()) {
        cover->setTouchPenetrate(true);
        addChild(cover);
        LayoutUtil::layoutParentLeftBottom(cover);
    }
    const PopupPanels panels = addPopupPanels(this, PANEL_HEIGHT, SHOP_DY);
    panel = panels.panel;
    innerPanel = panels.innerPanel;
    closeButton = addCornerClose(this, innerPanel, CLOSE_INSET, CLOSE_Z,
                                 [this](engine::Ref* sender) { exitCallback(sender); });

    title = picture("game_title_ruby_store.png");
    addChild(title, 3);
    // The offset follows the picture's height: a title 100 high gives 70 - 100 = -30.
    LayoutUtil::layoutTop(title, panel, 0, 70 - title->getContentSize().height);

    listView = BuyDiamondsListView::create();
    if (listView) {
        // Only the row background and the buy button have handlers here; the other slots stay
        // null.
        listView->setSelectors(this, nullptr, &BuyDiamondsLayer2::bgCallback, nullptr, &BuyDiamondsLayer2::buyCallback,
                               nullptr);
        addChild(listView, LIST_Z_ORDER);
        LayoutUtil::layoutParentCenter(listView, 0, SHOP_DY);
    }

    freeDiamondsButton = captionButton("game_btn_red_bg.png", engine::Rect(0, 0, 264, 110), 300, 100,
                                       "Free Diamonds", 0.8f, [this](engine::Ref* sender) { freeDiamdsCallback(sender); });
    addChild(freeDiamondsButton, 2);
    LayoutUtil::layoutParentCenter(freeDiamondsButton, 0, -450);
    registerMenuItem(freeDiamondsButton);
}

void BuyDiamondsLayer2::onEnter() {
    UILayer::onEnter();
    scheduleUpdate();
    // Purchasing is initialised by the first shop entered; the static flag makes later shops skip
    // it.
    if (!s_bHasInitPurchase) {
        IAPManager::getInstance()->initPurchase();
        s_bHasInitPurchase = true;
    }
}

void BuyDiamondsLayer2::onExit() {
    // Updates run only between onEnter() and onExit(), so nothing is handed over while the shop is
    // off the scene.
    unscheduleUpdate();
    UILayer::onExit();
}

// The reference keeps the opener alive until hideLayerCallback() has given its touches back.
void BuyDiamondsLayer2::setOpenerLayer(Layer* opener) { openerLayer.reset(opener); }

void BuyDiamondsLayer2::setOpenerTouches(bool enabled) {
    // An opener takes precedence, and the menu root is then left alone.
    if (openerLayer) {
        openerLayer->setTouchEnabled(enabled);
        return;
    }
    // Only a menu root that already exists: inside a round there is none and none may be made.
    if (UIBackgroundLayer* root = UIBackgroundLayer::peekInstance()) root->setCurrrentLayerTouchEnable(enabled);
}

void BuyDiamondsLayer2::setAdvertVisible(bool visible) {
    if (Player::s_isAdLoaded && Player::getInstance()->getIsShowADs())
        JniUtils::AdMobSetAdViewVisibility(visible, AD_POSITION_DEFAULT);
}

void BuyDiamondsLayer2::handOver() {
    IAPManager* iap = IAPManager::getInstance();
    if (s_bVerifyPurchase) {
        s_bVerifyPurchase = false;
        // The strings are cleared only after this call, which still needs them.
        iap->purchaseDelivered(s_strOrignalJson, s_strSignature);
        s_strOrignalJson.clear();
        s_strSignature.clear();
    }
    // Failure wins over a reward: if both flags are up, both are lowered and only the failure is
    // reported.
    if (s_iTapjoyInitFailed) {
        s_iTapjoyInitFailed = false;
        s_bHasTapjoyDone = false;
        iap->offerWallInitFailed(true);
    } else if (s_bHasTapjoyDone) {
        s_bHasTapjoyDone = false;
        // An amount of 25 is passed on once and then zeroed; with the flag already down, the next
        // frame does nothing.
        iap->offerWallRewarded(s_iTapjoyAmount);
        s_iTapjoyAmount = 0;
    }
}

void BuyDiamondsLayer2::update(float) {
    // Handing over first lets the manager's update see new results in the same frame.
    handOver();
    IAPManager::getInstance()->update();
}

int BuyDiamondsLayer2::getPendingOfferReward() const { return IAPManager::getInstance()->getPendingOfferReward(); }

// Reacts to four outcomes, each of which ends an offer wall request and frees the button again;
// any other string is ignored.
void BuyDiamondsLayer2::notificationCallback(const std::string& outcome) {
    if (outcome == IAPManager::OFFER_WALL_INIT_FAILED) {
        showOfferWallFailed();
    } else if (outcome == IAPManager::OFFER_REWARD_CREDITED || outcome == IAPManager::OFFER_REWARD_REFUSED ||
               outcome == IAPManager::OFFER_REWARD_EMPTY) {
        // Whatever became of the report, the offer wall can be opened again.
        if (freeDiamondsButton) freeDiamondsButton->setEnabled(true);
    }
}

void BuyDiamondsLayer2::showOfferWallFailed() {
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        if (SimpleDialogLayer* dialog = SimpleDialogLayer::create()) {
            dialog->setParameters(DIALOG_TYPE_NOTICE, static_cast<Layer*>(nullptr), nullptr, nullptr);
            dialog->setDialogContent("", MenuWidgets::text("TAPJOY_INIT_FAILED"), MenuWidgets::text("button04"));
            // Added to the scene, not to the shop, with an order of 1000 that puts it above a shop
            // opened at 60.
            scene->addChild(dialog, DIALOG_Z);
            LayoutUtil::layoutParentLeftBottom(dialog);
        }
    }
    // Done even if no dialog could be shown, or the button would stay disabled and block the back
    // key.
    if (freeDiamondsButton) freeDiamondsButton->setEnabled(true);
}

void BuyDiamondsLayer2::bgCallback(engine::Ref*) { engine::log("BuyDiamondsLayer-bgCallback--"); }

void BuyDiamondsLayer2::buyCallback(engine::Ref* sender) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    engine::log("BuyDiamondsLayer-buyCallback--");
    engine::log("======BuyDiamondsLayer2==buyCallBack==");
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int index = node ? node->getTag() : -1;
    // The tag is the row number that the list set on its buy button: 2 buys ITEM_IDS[2], while 6,
    // or the -1 used when the sender is no node, is refused before the array is read.
    if (index < 0 || index >= BuyDiamondsListView::ROW_COUNT) return;
    IAPManager::getInstance()->purchaseItem(IAPData::ITEM_IDS[index]);
}

void BuyDiamondsLayer2::freeDiamdsCallback(engine::Ref*) {
    if (!freeDiamondsButton || !freeDiamondsButton->isEnabled()) return;
    // Disabling the button blocks a second request until an outcome arrives, and
    // onKeyBackClicked() reads the same state.
    freeDiamondsButton->setEnabled(false);
    if (UIBackgroundLayer* root = UIBackgroundLayer::peekInstance()) root->setCurrrentLayerTouchEnable(false);
    IAPManager::getInstance()->showOffers();
}

void BuyDiamondsLayer2::exitCallback(engine::Ref*) {
    // A second tap or back key must not queue another removal.
    if (closing) return;
    closing = true;
    engine::log("======BuyDiamondsLayer2==closeCallBack==");
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    // Removal is left to an action, so the layer is not taken down inside the button's own
    // callback.
    runAction(engine::CallFunc::create([this] { hideLayerCallback(); }));
}

void BuyDiamondsLayer2::hideLayerCallback() {
    // Leaving the parent may drop the last other reference, and the lines below still use members.
    engine::RefPtr<BuyDiamondsLayer2> keep(this);
    removeFromParent();
    // Must come before the opener is reset, or the touches would go to the menu root instead.
    setOpenerTouches(true);
    openerLayer.reset();
    setAdvertVisible(true);
}

bool BuyDiamondsLayer2::onKeyBackClicked() {
    // Refuses to close while a result awaits hand-over, the manager is busy or an offer wall
    // request is open. The key counts as handled either way.
    const bool waiting = s_bHasTapjoyDone || s_bVerifyPurchase || IAPManager::getInstance()->getIsBusy();
    if (!waiting && freeDiamondsButton && freeDiamondsButton->isEnabled()) exitCallback(nullptr);
    return true;
}
