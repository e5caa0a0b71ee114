#include "Classes/UI/BuyDiamondsLayer2.h"

#include "Classes/Net/CmdSender.h"
#include "Classes/Player/Player.h"
#include "Classes/Scenes/GameStatus.h"
#include "Classes/Scenes/UICoverLayer.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/BuyDiamondsListView.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/UI/ShopStore.h"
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
}  // namespace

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

bool BuyDiamondsLayer2::init() {
    if (!UILayer::init()) return false;
    setTouchPenetrate(true);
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
    panel = MenuWidgets::panel("game_main_bg_2.png", engine::Rect(20, 25, 534, 19), UIConstants::UI_BG_POPUP_1_WIDTH, 800);
    addChild(panel);
    LayoutUtil::layoutParentCenter(panel, 0, 15);
    innerPanel =
        MenuWidgets::panel("game_pop_bg.png", engine::Rect(20, 30, 492, 417), UIConstants::UI_BG_POPUP_2_WIDTH, 750);
    addChild(innerPanel);
    LayoutUtil::layoutParentCenter(innerPanel, 0, 15);

    engine::Node* closeHolder = box(80, 80);
    addAt(closeHolder, picture("game_popup_close.png"), 40, 40);
    closeButton = button(closeHolder, [this](engine::Ref* sender) { exitCallback(sender); });
    addChild(closeButton, 2);
    LayoutUtil::layoutRightTop(closeButton, innerPanel, 45, 45);
    registerMenuItem(closeButton);

    title = picture("game_title_ruby_store.png");
    addChild(title, 3);
    LayoutUtil::layoutTop(title, panel, 0, 70);

    listView = BuyDiamondsListView::create();
    if (listView) {
        listView->setSelectors(this, nullptr, &BuyDiamondsLayer2::bgCallback, nullptr, &BuyDiamondsLayer2::buyCallback,
                               nullptr);
        addChild(listView, LIST_Z_ORDER);
        LayoutUtil::layoutParentCenter(listView, 0, 15);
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
    if (!s_bHasInitPurchase) {
        ShopStore::initPurchase();
        s_bHasInitPurchase = true;
    }
}

void BuyDiamondsLayer2::onExit() {
    unscheduleUpdate();
    UILayer::onExit();
}

void BuyDiamondsLayer2::setOpenerLayer(Layer* opener) { openerLayer.reset(opener); }

void BuyDiamondsLayer2::setOpenerTouches(bool enabled) {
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

void BuyDiamondsLayer2::update(float) {
    if (s_iTapjoyInitFailed) {
        s_iTapjoyInitFailed = false;
        s_bHasTapjoyDone = false;
        if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
            if (SimpleDialogLayer* dialog = SimpleDialogLayer::create()) {
                dialog->setParameters(DIALOG_TYPE_NOTICE, static_cast<Layer*>(nullptr), nullptr, nullptr);
                dialog->setDialogContent("", MenuWidgets::text("TAPJOY_INIT_FAILED"), MenuWidgets::text("button04"));
                scene->addChild(dialog);
                LayoutUtil::layoutParentLeftBottom(dialog);
            }
        }
        if (freeDiamondsButton) freeDiamondsButton->setEnabled(true);
        engine::log("BuyDiamondsLayer2-->update-->tapjoy--done1");
    } else if (s_bHasTapjoyDone && pendingOfferReward == 0) {
        engine::log("BuyDiamondsLayer2---->s_bHasTapjoyDone--true");
        const int amount = s_iTapjoyAmount;
        if (amount > 0) {
            sendOfferReward(amount);
        } else {
            // Nothing earned (or a nonsensical report): nothing is credited.
            s_bHasTapjoyDone = false;
            s_iTapjoyAmount = 0;
            if (freeDiamondsButton) freeDiamondsButton->setEnabled(true);
        }
        engine::log("BuyDiamondsLayer2-->update-->tapjoy--done2");
    }
    if (offerReward.endedWithoutAnswer()) {
        engine::log("BuyDiamondsLayer2: the offer-wall credit got no answer; %d diamonds not credited", pendingOfferReward);
        pendingOfferReward = 0;
        if (freeDiamondsButton) freeDiamondsButton->setEnabled(true);
    }
}

void BuyDiamondsLayer2::sendOfferReward(int amount) {
    Player* player = Player::getInstance();
    CmdSender* sender = CmdSender::getInstance();
    BuyCrystalOrMoneyCmd* cmd = sender->getBuyCrystalOrMoneyCmd(player->getRecMoney(), player->getRecCrystal() + amount);
    cmd->setCallBackParams(this, &BuyDiamondsLayer2::buyCrystalCmdCallback);
    // The report is kept until a batch carries it, so a busy channel only delays the credit.
    if (!offerReward.send(cmd, "BuyDiamondsLayer2")) return;
    s_bHasTapjoyDone = false;
    s_iTapjoyAmount = 0;
    pendingOfferReward = amount;
    engine::log("BuyDiamondsLayer2---->s_iTapjoyAmound--%d", amount);
}

void BuyDiamondsLayer2::buyCrystalCmdCallback(Cmd* cmd) {
    offerReward.answered();
    engine::log("=====================buyCrystalCmdCallback()===============================");
    if (cmd->getOutput()->isOk()) {
        engine::log("============================Buy Crystal Commmand OK!============================");
        engine::log("============================Crystal on server added !===============================");
        Player* player = Player::getInstance();
        player->addRecCrystal(pendingOfferReward);
        SoundPlayer::play(SOUND_COIN_COST, 1, 0);
        engine::log("Buy %d crystals!", pendingOfferReward);
        engine::log("crystal now %d", player->getRecCrystal());
        const bool snapshot = player->getTempMoney() >= 0 || player->getTempCrystal() >= 0;
        if (snapshot) player->setTempCrystal(player->getTempCrystal() + pendingOfferReward);
        engine::NotificationCenter::getInstance()->postNotification(
            "uimainlayertop", engine::NotificationObject(snapshot ? "updateTempMoneyAndCrystal" : "updateAll"));
    } else {
        engine::log("BuyDiamondsLayer2: the server refused the offer-wall credit (errno %d)", cmd->getOutput()->getErrorNo());
    }
    pendingOfferReward = 0;
    if (freeDiamondsButton) freeDiamondsButton->setEnabled(true);
    delete cmd;
}

void BuyDiamondsLayer2::bgCallback(engine::Ref*) { engine::log("BuyDiamondsLayer-bgCallback--"); }

void BuyDiamondsLayer2::buyCallback(engine::Ref* sender) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    engine::log("BuyDiamondsLayer-buyCallback--");
    engine::log("======BuyDiamondsLayer2==buyCallBack==");
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int index = node ? node->getTag() : -1;
    if (index < 0 || index >= BuyDiamondsListView::ROW_COUNT) return;
    ShopStore::purchaseItem(index);
}

void BuyDiamondsLayer2::freeDiamdsCallback(engine::Ref*) {
    if (!freeDiamondsButton || !freeDiamondsButton->isEnabled()) return;
    freeDiamondsButton->setEnabled(false);
    if (UIBackgroundLayer* root = UIBackgroundLayer::peekInstance()) root->setCurrrentLayerTouchEnable(false);
    // No offer wall: reported like one that failed to start, which also re-enables the button.
    if (!ShopStore::showOffers()) s_iTapjoyInitFailed = true;
}

void BuyDiamondsLayer2::exitCallback(engine::Ref*) {
    if (closing) return;
    closing = true;
    engine::log("======BuyDiamondsLayer2==closeCallBack==");
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    runAction(engine::CallFunc::create([this] { hideLayerCallback(); }));
}

void BuyDiamondsLayer2::hideLayerCallback() {
    engine::RefPtr<BuyDiamondsLayer2> keep(this);
    removeFromParent();
    setOpenerTouches(true);
    openerLayer.reset();
    setAdvertVisible(true);
}

bool BuyDiamondsLayer2::onKeyBackClicked() {
    const bool waiting = s_bHasTapjoyDone || s_bVerifyPurchase || offerReward.isWaiting();
    if (!waiting && freeDiamondsButton && freeDiamondsButton->isEnabled()) exitCallback(nullptr);
    return true;
}
