/*
 * Offers to continue a lost round for coins or diamonds and carries the payment through. A tap on
 * the price button or the bear checks the balance and opens a confirmation; confirming sends the
 * lowered balance to the server, and only an accepted answer lowers the local one and resumes the
 * round. A player who can afford neither price is led to the diamond shop, with touches off for
 * the round and the offer meanwhile. `paying` blocks new payments and refusals during an exchange,
 * and update() watches for a closed shop or an abandoned exchange.
 */
#include "Classes/UI/RevivalLayer.h"

#include <cstdio>

#include "Classes/Net/CmdSender.h"
#include "Classes/Net/Cmds/BuyCrystalOrMoneyCmd.h"
#include "Classes/Net/NetworkUpdater.h"
#include "Classes/Player/Player.h"
#include "Classes/Utils/GameConstants.h"
#include "Classes/Round/GameLayer.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/OverlayKit.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "Classes/Utils/SimpleDialogLayer.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Log.h"
#include "framework/Bridge/JniUtils.h"
#include "framework/Layout/LayoutUtil.h"

using engine::Point;
using engine::Size;

namespace {

const engine::Color3B TEXT_COLOUR(255, 241, 149);
constexpr int DIALOG_Z = 2000;
constexpr int CONFIRM_DIALOG_TYPE = 4;

// The localized text is itself the format and must hold one integer placeholder for `n`. A result
// longer than 255 characters is cut off.
std::string formatted(const char* key, int n) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, OverlayKit::localized(key).c_str(), n);
    return buffer;
}

}  // namespace

RevivalLayer::ShopFactory RevivalLayer::s_shopFactory;

// The factory is shared by all revival layers and is asked only when a shop is needed. Until one
// is set, storeCallback() puts the offer back in reach.
void RevivalLayer::setDiamondShopFactory(ShopFactory factory) {
    s_shopFactory = std::move(factory);
}

RevivalLayer* RevivalLayer::create(GameLayer* game) {
    auto* layer = new RevivalLayer(game);
    if (layer->initWithGame()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

// The banner is hidden only if this layer showed it. The shop reference taken in storeCallback()
// is given back here if the layer goes while the shop is still open.
RevivalLayer::~RevivalLayer() {
    if (showsBanner) {
        JniUtils::AdMobSetAdViewVisibility(false, 0);
        Player::getInstance()->setIsShowADs(false);
    }
    if (dialog && dialog->getParent()) dialog->removeFromParentAndCleanup(true);
    if (shop) shop->release();
}

bool RevivalLayer::initWithGame() {
    if (!UILayer::init()) return false;
    OverlayKit::loadUiSheets();
    addChildItems();
    // Whether an ad is loaded is checked just once, here; `showsBanner` remembers the outcome for
    // the destructor.
    if (Player::s_isAdLoaded) {
        JniUtils::AdMobSetAdViewVisibility(true, 0);
        Player::getInstance()->setIsShowADs(true);
        showsBanner = true;
    }
    // Without the schedule, update() would not run and the closing of the shop would go unnoticed,
    // leaving touches off.
    scheduleUpdate();
    return true;
}

void RevivalLayer::addChildItems() {
    Player* player = Player::getInstance();
    engine::Node* title = OverlayKit::picture("revival_tittle.png");
    addChild(title, 1);
    LayoutUtil::layoutParentCenter(title, 0, 330);
    engine::Node* panel = OverlayKit::stretched("game_main_bg_2.png", Size(445, 350));
    addChild(panel, 1);
    LayoutUtil::layoutParentCenter(panel, 5, 100);
    engine::Node* inner = OverlayKit::stretched("game_pop_bg.png", Size(400, 305));
    panel->addChild(inner);
    LayoutUtil::layoutParentCenter(inner);
    engine::Node* centre = OverlayKit::picture("revival_center_bg.png", Size(360, 150));
    inner->addChild(centre);
    LayoutUtil::layoutParentTop(centre, 10, -15);
    engine::Node* band = OverlayKit::picture("game_daily_bonus_bg.png");
    // Stretches the band to the width of the centre picture: a band 90 wide in a centre 360 wide
    // gets a scale of 4. The check keeps a picture without width from causing a division by zero.
    if (band->getContentSize().width > 0) band->setScaleX(centre->getContentSize().width / band->getContentSize().width);
    centre->addChild(band);
    LayoutUtil::layoutParentCenter(band);
    bearButton = OverlayKit::button(this, OverlayKit::picture("revival_center_bear.png", Size(120, 120)),
                                    [this] { revivalBtnCallback(nullptr); }, 3);
    // The bear is a button of this layer: it goes over the centre picture, in this layer's own coordinates.
    if (bearButton) {
        const Size c = centre->getContentSize();
        bearButton->setPosition(convertToNodeSpace(centre->convertToWorldSpace(Point(c.width / 2, c.height / 2))));
    }
    // The weekly best and this round's score, each a text beside its number.
    const char* keys[2] = {"popup23", "popup24"};
    // Pointers to the two fields, so that the loop below can store each number label in its own
    // member: the weekly best first, then the score.
    engine::Node** numbers[2] = {&weeklyLabel, &scoreLabel};
    // Each row's text and number box share one middle line.
    const float rowMiddles[2] = {105, 58};
    for (int i = 0; i < 2; ++i) {
        engine::Node* text = OverlayKit::label(OverlayKit::localized(keys[i]), OverlayKit::FONT_SHADOW, 0.6f, TEXT_COLOUR);
        text->setAnchorPoint(Point(0, 0.5f));
        inner->addChild(text);
        text->setPosition(Point(30, rowMiddles[i]));
        engine::Node* box = OverlayKit::picture("game_crystal_bg.png", Size(180, 40));
        box->setScale(0.75f);
        inner->addChild(box);
        // The row heights count from the bottom of the inner panel, while this offset counts from
        // its middle, so half the height is taken off. With a height of 305, row 105 gives -47.5
        // and row 58 gives -94.5.
        LayoutUtil::layoutParentRight(box, -30, rowMiddles[i] - inner->getContentSize().height / 2);
        *numbers[i] = OverlayKit::label(i == 0 ? std::to_string(player->getWeeklyHighestScore()) : "0",
                                        OverlayKit::FONT_SHADOW, 0.8f);
        box->addChild(*numbers[i]);
        LayoutUtil::layoutParentCenter(*numbers[i]);
    }
    // The price: coins when the player has them, else diamonds.
    priceInCoins = player->getRecMoney() >= GameConstants::REVIVAL_COST_GOLD;
    engine::Node* green = OverlayKit::stretched("game_btn_green_bg.png", Size(188, 90));
    engine::Node* icon = OverlayKit::picture(priceInCoins ? "game_money.png" : "game_crystal.png");
    green->addChild(icon);
    LayoutUtil::layoutParentCenter(icon, -40, 5);
    engine::Node* price = OverlayKit::label(
        std::to_string(priceInCoins ? GameConstants::REVIVAL_COST_GOLD : GameConstants::REVIVAL_COST_CRYSTAL),
        OverlayKit::FONT_SHADOW);
    green->addChild(price);
    LayoutUtil::layoutParentCenter(price, 25, 5);
    revivalButton = OverlayKit::button(this, green, [this] { revivalBtnCallback(nullptr); });
    if (revivalButton) LayoutUtil::layoutParentCenter(revivalButton, -110, -160);
    engine::Node* red = OverlayKit::stretched("game_btn_red_bg.png", Size(188, 90));
    engine::Node* refuse = OverlayKit::label(OverlayKit::localized("button12"), OverlayKit::FONT_SHADOW);
    red->addChild(refuse);
    LayoutUtil::layoutParentCenter(refuse, 0, 5);
    cancelButton = OverlayKit::button(this, red, [this] { cancelBtnCallback(nullptr); });
    if (cancelButton) LayoutUtil::layoutParentCenter(cancelButton, 110, -160);
    // The armature data has to be registered before create() can find "uibear" by name. If the
    // bear cannot be made, the offer is shown without it.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("Armature/UIBear.png", "Armature/UIBear.plist",
                                                                    "Armature/UIBear.xml");
    if (engine::Armature* bear = engine::Armature::create("uibear")) {
        bear->setScale(1.1f);
        if (engine::Bone* shadow = bear->getBone("BearShadowUIBear")) shadow->setVisible(false);
        addChild(bear, 2);
        LayoutUtil::layoutParentCenter(bear, -230, 100);
        bear->getAnimation()->setSpeedScale(0.5f);
        bear->getAnimation()->play("long");
    }
}

// The score is read on entering, not while building; until then its label shows "0".
void RevivalLayer::onEnter() {
    UILayer::onEnter();
    if (game) OverlayKit::setLabelText(scoreLabel, std::to_string(game->getScore()));
}

void RevivalLayer::onExit() {
    // The dialog holds this layer as its target: gone from the scene, the layer lets go of the dialog, or the two
    // would keep each other alive (a dialog still shown goes with its scene and then lets go of the layer).
    dialog.reset();
    UILayer::onExit();
}

// A dialog that has closed may still be referenced by `dialog`, so having a parent is what tells
// whether it is up. A closed one therefore doesn't block the next tap on the price button.
SimpleDialogLayer* RevivalLayer::getDialog() const {
    return dialog && dialog->getParent() ? dialog.get() : nullptr;
}

void RevivalLayer::openDialog(const std::string& message, bool confirm) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    SimpleDialogLayer* d = SimpleDialogLayer::create();
    if (!scene || !d) return;
    // The two dialogs differ in their actions. The confirmation leads to the payment or to the
    // refusal of the offer; the other leads to the shop, and its null second action leaves the
    // offer as it was. The cast gives the null pointer the member function type the call needs.
    if (confirm)
        d->setParameters(CONFIRM_DIALOG_TYPE, this, &RevivalLayer::showConfirmDialog, &RevivalLayer::dialogCancelBtnCallback);
    else
        d->setParameters(CONFIRM_DIALOG_TYPE, this, &RevivalLayer::storeCallback, static_cast<void (RevivalLayer::*)()>(nullptr));
    d->setDialogContent("", message, OverlayKit::localized("button04"));
    scene->addChild(d, DIALOG_Z);
    // The layout is relative to the parent, so the dialog must be in the scene first.
    LayoutUtil::layoutParentLeftBottom(d);
    dialog.reset(d);
}

// Coins come first, and diamonds are used only when the coins don't suffice; with neither, the
// dialog leads to the shop. `payWithCoins` carries the choice to showConfirmDialog(). Taps are
// ignored during a payment or while a dialog is up, so dialogs don't pile up.
void RevivalLayer::revivalBtnCallback(engine::Ref*) {
    engine::log("=====>here revival<=====");
    if (paying || getDialog()) return;
    Player* player = Player::getInstance();
    if (player->getRecMoney() >= GameConstants::REVIVAL_COST_GOLD) {
        payWithCoins = true;
        openDialog(formatted("BUY_ITEM_CONFIRM_BY_COIN", GameConstants::REVIVAL_COST_GOLD), true);
    } else if (player->getRecCrystal() >= GameConstants::REVIVAL_COST_CRYSTAL) {
        payWithCoins = false;
        openDialog(formatted("BUY_ITEM_CONFIRM_BY_CRYSTAL", GameConstants::REVIVAL_COST_CRYSTAL), true);
    } else {
        openDialog(OverlayKit::localized("popup20"), false);
    }
}

void RevivalLayer::cancelBtnCallback(engine::Ref*) {
    engine::log("=====>here cancel revival<=====");
    // Refusing during an exchange could end the round while the server still accepts the payment.
    if (paying) return;
    if (game) game->revivalCancelBtnClicked();
}

bool RevivalLayer::onKeyBackClicked() {
    cancelBtnCallback(nullptr);
    return true;
}

// Cancelling the confirmation refuses the whole revival; it doesn't lead back to the offer.
void RevivalLayer::dialogCancelBtnCallback() {
    if (game) game->revivalCancelBtnClicked();
}

// Sends the payment once the player has confirmed it. The command carries the balances left
// afterwards, not the price: with costs of 1500 coins and 3 diamonds, 2000 coins and 5 diamonds
// paid in coins send 500 and 5, while 400 coins and 5 diamonds paid in diamonds send 400 and 2.
// The local balances stay untouched until the exchange is done.
void RevivalLayer::showConfirmDialog() {
    if (paying) return;
    Player* player = Player::getInstance();
    const int coins = player->getRecMoney(), diamonds = player->getRecCrystal();
    CmdSender* sender = CmdSender::getInstance();
    BuyCrystalOrMoneyCmd* cmd = payWithCoins
                                    ? sender->getBuyCrystalOrMoneyCmd(coins - GameConstants::REVIVAL_COST_GOLD, diamonds)
                                    : sender->getBuyCrystalOrMoneyCmd(coins, diamonds - GameConstants::REVIVAL_COST_CRYSTAL);
    // The first callback judges this command; the second runs at the end of the exchange and acts
    // on that verdict through `paid`.
    cmd->setCallBackParams(this, &RevivalLayer::getBuyCrystalOrMoneyCmdCallback);
    NetworkUpdater::getInstance()->setFinalCallBackParams(this, &RevivalLayer::getBuyCrystalOrMoneyCmdDone);
    paid = false;
    // A command that was not sent gets no callback to delete it, so it is deleted here. `paying`
    // stays false and the player can try again.
    if (!sender->sendCommands(1, cmd)) {
        engine::log("=====>revival payment not sent: another exchange is in flight<=====");
        delete cmd;
        return;
    }
    paying = true;
}

// Records the verdict and deletes the command, which belongs to this layer again. Missing output
// counts as a refusal.
void RevivalLayer::getBuyCrystalOrMoneyCmdCallback(Cmd* cmd) {
    if (cmd->getOutput() && cmd->getOutput()->isOk()) paid = true;
    delete cmd;
}

void RevivalLayer::getBuyCrystalOrMoneyCmdDone() {
    // Cleared before the verdict is looked at, so that a refused payment unlocks the offer as
    // well.
    paying = false;
    // A refused payment leaves the offer up: the player may try again or refuse.
    if (!paid) return;
    paid = false;
    Player* player = Player::getInstance();
    if (player->getRecMoney() >= GameConstants::REVIVAL_COST_GOLD) player->addRecMoney(-GameConstants::REVIVAL_COST_GOLD);
    else if (player->getRecCrystal() >= GameConstants::REVIVAL_COST_CRYSTAL)
        player->addRecCrystal(-GameConstants::REVIVAL_COST_CRYSTAL);
    SoundPlayer::play(SOUND_COIN_COST, 1, 0);
    if (game) game->revivalBtnClicked();
}

// The round and the offer are switched together, so neither reacts to touches meant for the shop
// above them.
void RevivalLayer::setRoundTouches(bool enabled) {
    if (game) game->setTouchEnabled(enabled);
    setTouchEnabled(enabled);
}

// Touches go off before the factory runs and come back at once if it yields no shop. An open shop
// makes further calls do nothing.
void RevivalLayer::storeCallback() {
    if (shop) return;
    setRoundTouches(false);
    shop = s_shopFactory ? s_shopFactory() : nullptr;
    if (!shop) {
        engine::log("=====>diamond shop not yet available: the revival offer stays<=====");
        setRoundTouches(true);
        return;
    }
    // The extra reference keeps the shop alive after it leaves the scene, so update() can still
    // ask for its parent. closeShop() gives it back.
    shop->retain();
}

void RevivalLayer::closeShop() {
    shop->release();
    shop = nullptr;
    // The shop is gone by whatever path: the round and the offer take touches again.
    setRoundTouches(true);
}

void RevivalLayer::update(float) {
    // The shop doesn't report its closing here; losing its parent is the sign.
    if (shop && !shop->getParent()) closeShop();
    // A payment whose exchange was given up (the network dialog dismissed) is over too: the offer may be refused.
    if (paying && CmdSender::s_batchState.load() == BatchState::Idle && !NetworkUpdater::getInstance()->getErrorDialog())
        paying = false;
}
