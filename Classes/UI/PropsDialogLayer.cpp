/*
 * Offers one of two randomly chosen special items for coins or diamonds, then posts "gamestart"
 * whether or not something was bought. A purchase runs from costCallback through a confirmation
 * dialog to buyPropsBtnConfirmCallback, which takes the payment and switches the item on. The ways
 * out meet in removeLayerCallback. Two flags guard them: done blocks the handlers as soon as an
 * exit has begun, and started lets the removal and the message happen only once.
 */
#include "Classes/UI/PropsDialogLayer.h"

#include "Classes/Board/Random.h"
#include "Classes/Player/Player.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/MenuFlow.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/UI/ShopStatistics.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/actions/Actions.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "framework/Bridge/JniUtils.h"
#include "framework/Layer/UIConstants.h"
#include "framework/Layout/LayoutUtil.h"

namespace {
using namespace MenuWidgets;
const engine::Color3B TEXT_COLOR(250, 239, 177);
constexpr int AD_POSITION_DEFAULT = 0;
constexpr int RARE_KINDS = 2;
// Added to the kind to form the text key: kind 0 reads "prop08" and kind 1 "prop09". The key has
// room for one digit only, so a third kind would not fit this pattern.
constexpr int RARE_TEXT_KEY_BASE = 8;
// The kind is added to this as well, giving 5008 or 5009 in the statistics.
constexpr int RARE_STATISTICS_ITEM = 5008;
constexpr float PANEL_HEIGHT = 580;
constexpr float PANEL_DY = 20;
constexpr int PANEL_Z = 1;
constexpr int INNER_Z = 2;
constexpr float CLOSE_INSET = 30;
constexpr int CLOSE_Z = 20;
}  // namespace

PropsDialogLayer* PropsDialogLayer::create() {
    auto* layer = new PropsDialogLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Hides the ad view that init made visible. Doing it in the destructor covers each way the layer
// can go away.
PropsDialogLayer::~PropsDialogLayer() {
    if (Player::s_isAdLoaded) {
        Player::getInstance()->setIsShowADs(false);
        JniUtils::AdMobSetAdViewVisibility(false, AD_POSITION_DEFAULT);
    }
}

bool PropsDialogLayer::init() {
    if (!UILayer::init()) return false;
    if (Player::s_isAdLoaded) {
        Player::getInstance()->setIsShowADs(false);
        JniUtils::AdMobSetAdViewVisibility(true, AD_POSITION_DEFAULT);
    }
    setTouchPenetrate(true);
    MenuFlow::setCurrentLayerTouchEnable(false);
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 200)));
    const MenuWidgets::PopupPanels panels = MenuWidgets::addPopupPanels(this, PANEL_HEIGHT, PANEL_DY, PANEL_Z, INNER_Z);
    panel = panels.panel;
    innerPanel = panels.innerPanel;
    closeButton = MenuWidgets::addCornerClose(this, innerPanel, CLOSE_INSET, CLOSE_Z,
                                              [this](engine::Ref* s) { closeCallback(s); });

    refuseButton = captionButton("game_btn_red_bg.png", engine::Rect(0, 0, 264, 110), 188, 90, text("button12"), 0.8f,
                                 [this](engine::Ref* s) { closeCallback(s); });
    innerPanel->addChild(refuseButton, 10);
    // The offset from the bottom comes to 30, the same as for the buy button, so the two stand
    // level.
    LayoutUtil::layoutParentRightBottom(refuseButton, -40, 150 - 90 - 30);
    registerMenuItem(refuseButton);

    // Coins are preferred whenever they cover the price; otherwise the button shows the diamond
    // price, even if the player lacks those too. This fixes only the look of the button:
    // costCallback checks the balances afresh.
    const bool coins = Player::getInstance()->getRecMoney() >= COIN_PRICE;
    engine::Node* buyBg = MenuWidgets::panel("game_btn_green_bg.png", engine::Rect(0, 0, 264, 111), 188, 90);
    engine::LabelBMFont* price = label(format("%d", coins ? COIN_PRICE : CRYSTAL_PRICE), SHADOW_FONT, 0.8f);
    // Anchored at its right edge, so a longer price grows to the left and its right end stays at
    // 153.
    price->setAnchorPoint(engine::Point(1, 0.5f));
    addAt(buyBg, price, 188 - 35, 45 + 5, 1);
    engine::Node* icon = picture(coins ? "game_money.png" : "game_crystal.png");
    icon->setScale(0.9f);
    addAt(buyBg, icon, coins ? 25 + 20 : 35 + 20, 45 + 2, 1);
    buyButton = button(buyBg, [this](engine::Ref* s) { costCallback(s); });
    innerPanel->addChild(buyButton, 10);
    LayoutUtil::layoutParentLeftBottom(buyButton, 40, 150 - 90 - 30);
    registerMenuItem(buyButton);

    engine::Node* glow = picture("game_summon_bg.png");
    glow->setScale(0.7f);
    innerPanel->addChild(glow, 5);
    // The content size ignores the scale, so the height is multiplied by the same 0.7 to get the
    // height as drawn.
    LayoutUtil::layoutParentTop(glow, 0, 210 - glow->getContentSize().height * 0.7f);
    bubblePicture = picture("game_prop_bubble_0.png");
    innerPanel->addChild(bubblePicture, 10);
    LayoutUtil::layoutParentTop(bubblePicture, 0, -40);
    titleBackground = MenuWidgets::panel("game_pet_bg.png", engine::Rect(15, 15, 125, 95), 470, 90);
    innerPanel->addChild(titleBackground, 6);
    LayoutUtil::layoutParentCenter(titleBackground, 0, 30);
    titlePicture = picture("game_prop_title_0.png");
    addAt(titleBackground, titlePicture, 235, 45, 1);
    rareBadge = picture("game_prop_rare_item.png");
    innerPanel->addChild(rareBadge, 11);
    LayoutUtil::layoutParentBottom(rareBadge, 170, 170);
    textBackground = MenuWidgets::panel("game_pet_bg.png", engine::Rect(15, 15, 125, 95), 340, 100);
    innerPanel->addChild(textBackground, 6);
    LayoutUtil::layoutParentBottom(textBackground, 0, 45 + 90);
    // The width is divided by the label's scale: about 533 units shrink to 320 on screen, which
    // fits the background of 340.
    textLabel = label("", SHADOW_FONT, 0.6f, 320 / 0.6f);
    textLabel->setColor(TEXT_COLOR);
    addAt(textBackground, textLabel, 170, 50, 1);
    // Has to come after the pictures and the label exist, because it replaces the kind 0 pictures
    // set above and fills in the empty text.
    setPropContent();
    return true;
}

void PropsDialogLayer::setPropContent() {
    // Seeded from the clock, so the item varies from one opening to the next.
    Random random(engine::Clock::get().nowMillis());
    setRareKind(random.nextInt(RARE_KINDS));
}

// Any kind other than 1 is taken as 0, so the text, both pictures and the later purchase always
// agree on one of the two items.
void PropsDialogLayer::setRareKind(int kind) {
    rareKind = kind == 1 ? 1 : 0;
    textLabel->setString(text(format("prop0%d", rareKind + RARE_TEXT_KEY_BASE)));
    setFrame(bubblePicture, format("game_prop_bubble_%d.png", rareKind));
    setFrame(titlePicture, format("game_prop_title_%d.png", rareKind));
}

void PropsDialogLayer::closeCallback(engine::Ref*) {
    if (done) return;
    engine::log("======PropsDialogLayer==closeCallBack==");
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    shrinkAndStart();
}

// done is set at once, so further taps are ignored until the action has run. The scaling takes no
// time; the removal follows as the next step of the sequence, not inside the button's own handler.
void PropsDialogLayer::shrinkAndStart() {
    done = true;
    runAction(engine::Sequence::create(engine::EaseIn::create(engine::ScaleTo::create(0.0f, 0.01f), 2.5f),
                                       engine::CallFunc::create([this] { removeLayerCallback(); })));
}

void PropsDialogLayer::costCallback(engine::Ref*) {
    if (done) return;
    engine::log("======PropsDialogLayer==costCallback==");
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    Player* player = Player::getInstance();
    const int money = player->getRecMoney();
    const int crystal = player->getRecCrystal();
    if (money >= COIN_PRICE || crystal >= CRYSTAL_PRICE) {
        SimpleDialogLayer* dialog = SimpleDialogLayer::create();
        if (!dialog) return;
        // The second callback leads straight to removeLayerCallback, so when it runs the offer
        // ends without a purchase and the game start is posted.
        dialog->setParameters(0, this, &PropsDialogLayer::buyPropsBtnConfirmCallback,
                              &PropsDialogLayer::removeLayerCallback);
        // At least one price is covered here, so this comes down to whether the coins suffice.
        // Coins win if both do, the same preference as in buyPropsBtnConfirmCallback.
        const bool byCoin = money >= COIN_PRICE || crystal < CRYSTAL_PRICE;
        dialog->setDialogContent("", byCoin ? format(text("BUY_ITEM_CONFIRM_BY_COIN").c_str(), COIN_PRICE)
                                            : format(text("BUY_ITEM_CONFIRM_BY_CRYSTAL").c_str(), CRYSTAL_PRICE),
                                 text("button04"));
        if (getParent()) {
            // Added beside this layer, one step higher in z order, so it lies on top of it.
            getParent()->addChild(dialog, getZOrder() + 1);
            LayoutUtil::layoutParentLeftBottom(dialog);
        }
        return;
    }
    engine::log("SummonPetLayer-->player do not have enough money.");
    SimpleDialogLayer* dialog = SimpleDialogLayer::create();
    if (!dialog) return;
    // With no second callback, turning the shop down leaves this offer open. The cast gives the
    // null pointer the member function type.
    dialog->setParameters(0, this, &PropsDialogLayer::storeCallback, static_cast<void (PropsDialogLayer::*)()>(nullptr));
    dialog->setDialogContent("", text("popup20"), text("button04"));
    addChild(dialog, 100);
    LayoutUtil::layoutParentLeftBottom(dialog);
}

// Reads the balances again, because they may have changed while the confirmation was open. If
// neither price is covered any more, nothing is taken and the dialog still goes on to the game
// start.
void PropsDialogLayer::buyPropsBtnConfirmCallback() {
    if (done) return;
    Player* player = Player::getInstance();
    const int money = player->getRecMoney();
    const int crystal = player->getRecCrystal();
    if (crystal >= CRYSTAL_PRICE && money < COIN_PRICE) {
        // The stored and the temporary balance are set to the same value, so they stay in step
        // after the payment.
        player->setRecCrystal(crystal - CRYSTAL_PRICE);
        player->setTempCrystal(crystal - CRYSTAL_PRICE);
    } else if (money >= COIN_PRICE) {
        player->setRecMoney(money - COIN_PRICE);
        player->setTempMoney(money - COIN_PRICE);
    } else {
        engine::log("PropsDialogLayer: not enough coins or diamonds any more; nothing bought");
        shrinkAndStart();
        return;
    }
    // Uses the balances read before the payment, so it repeats the choice made above. Reading them
    // again here could give a different answer.
    const bool withDiamonds = crystal >= CRYSTAL_PRICE && money < COIN_PRICE;
    if (rareKind == 0) player->setToolThunderPopEnabled(true);
    else player->setToolVacuumPopEnabled(true);
    ShopStatistics::boughtSpecial(RARE_STATISTICS_ITEM + rareKind, withDiamonds);
    SoundPlayer::play(SOUND_COIN_COST, 1, 0);
    MenuFlow::postTopBar("updateAll");
    shrinkAndStart();
}

void PropsDialogLayer::removeLayerCallback() {
    if (started) return;
    started = true;
    done = true;
    // Holds a reference until the method returns, because leaving the parent may drop the last
    // other one while the code is still running.
    engine::RefPtr<PropsDialogLayer> keep(this);
    if (getParent()) removeFromParent();
    MenuFlow::postPropsList("gamestart");
}

// Leaves done and started alone, so the offer is still usable after the shop has been opened.
void PropsDialogLayer::storeCallback() { MenuFlow::openDiamondShop(); }
