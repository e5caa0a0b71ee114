/*
 * Sells packs of hearts for diamonds in a pop-up. A tap on a row reaches buyCallback, which keeps
 * the row number in chosenPack and opens a dialog; its confirmation leads to sendBuyBeeCmd, and
 * the answer goes through getBuyBeeCmdCallback to changeCallBack, the one place that changes the
 * balances. chosenPack links these steps and falls back to -1 after a cancel, a failure or a
 * finished purchase. The purchase member tells whether an answer is still awaited, and update
 * polls it. The list view prints its numbers from the same static helpers that the purchase uses.
 */
#include "Classes/UI/BuyHeartsLayer2.h"

#include "Classes/Net/CmdSender.h"
#include "Classes/Player/Player.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/BuyHeartsListView.h"
#include "Classes/UI/MenuFlow.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/UI/ShopStatistics.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/platform/Log.h"
#include "framework/Layer/UIConstants.h"
#include "framework/Layout/LayoutUtil.h"

namespace {
constexpr int LIST_Z_ORDER = 100;
constexpr float PANEL_HEIGHT = 580;
constexpr float SHOP_DY = 15;
constexpr float CLOSE_INSET = 45;
constexpr int CLOSE_Z = 2;
// The activity's hearts: 20 % more, truncated (integer arithmetic keeps 5 × 1.2 at exactly 6).
constexpr int BONUS_PERCENT = 120;
}  // namespace

BuyHeartsLayer2* BuyHeartsLayer2::create() {
    auto* layer = new BuyHeartsLayer2();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

int BuyHeartsLayer2::getPackHearts(int pack) {
    if (pack < 0 || pack >= BuyHeartsListView::ROW_COUNT) return 0;
    const int hearts = Player::SHOP_BEE_ITEM_COUNTS[pack];
    // Multiplying before dividing matters with integers: 7 hearts give 840 / 100 = 8, while 120 /
    // 100 alone would already be 1 and lose the bonus.
    return Player::getInstance()->getIsDiscount(HEART_ACTIVITY) ? hearts * BONUS_PERCENT / 100 : hearts;
}

int BuyHeartsLayer2::getPackPrice(int pack) {
    // The activity adds hearts but leaves the price alone. A pack outside the rows costs 0 rather
    // than reading past the table.
    return pack >= 0 && pack < BuyHeartsListView::ROW_COUNT ? Player::SHOP_BEE_ITEM_PRICE[pack] : 0;
}

int BuyHeartsLayer2::availableDiamonds() {
    return MenuFlow::isSnapshotActive() ? Player::getInstance()->getTempCrystal()
                                           : Player::getInstance()->getRecCrystal();
}

bool BuyHeartsLayer2::init() {
    if (!UILayer::init()) return false;
    setTouchPenetrate(UIConstants::IS_DEBUG);
    chosenPack = -1;
    addChildItems();
    // Without the scheduled update nobody would notice a purchase that ended without an answer.
    scheduleUpdate();
    return true;
}

void BuyHeartsLayer2::addChildItems() {
    using namespace MenuWidgets;
    const PopupPanels panels = addPopupPanels(this, PANEL_HEIGHT, SHOP_DY);
    panel = panels.panel;
    innerPanel = panels.innerPanel;
    closeButton = addCornerClose(this, innerPanel, CLOSE_INSET, CLOSE_Z, [this](engine::Ref* sender) {
        // The click is played here and not in exitCallback, because that one also runs after a
        // successful purchase, which has its own sound.
        SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
        exitCallback(sender);
    });

    title = picture("game_title_bee_store.png");
    addChild(title, 3);
    LayoutUtil::layoutTop(title, panel, 0, 100 - title->getContentSize().height);

    listView = BuyHeartsListView::create();
    if (listView) {
        listView->setSelectors(this, nullptr, &BuyHeartsLayer2::bgCallback, nullptr, &BuyHeartsLayer2::buyCallback,
                               nullptr);
        addChild(listView, LIST_Z_ORDER);
        LayoutUtil::layoutParentCenter(listView, 0, SHOP_DY);
    }
}

void BuyHeartsLayer2::update(float) {
    if (purchase.endedWithoutAnswer()) {
        engine::log("BuyHeartsLayer2: the heart purchase got no answer; nothing changed");
        chosenPack = -1;
    }
}

void BuyHeartsLayer2::bgCallback(engine::Ref*) { engine::log("======BuyHeartsLayer2==bgCallBack=="); }

void BuyHeartsLayer2::buyCallback(engine::Ref* sender) {
    engine::log("======BuyHeartsLayer2==buyCallBack==");
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    // A second tap must not replace chosenPack while an answer is awaited: changeCallBack charges
    // and credits whatever pack chosenPack names at that time.
    if (purchase.isWaiting()) return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    // The list stores the row number as the button's tag. A null sender, or one that is not a
    // node, becomes -1 and is dropped by the range check.
    const int pack = node ? node->getTag() : -1;
    if (pack < 0 || pack >= BuyHeartsListView::ROW_COUNT) return;
    chosenPack = pack;
    const int hearts = getPackHearts(pack);
    const int price = getPackPrice(pack);
    if (availableDiamonds() < price) {
        engine::log("Not enough Crystal!!!");
        MenuFlow::showDialog(this, &BuyHeartsLayer2::storeCallback, &BuyHeartsLayer2::backCallBack,
                                MenuWidgets::text("popup20"));
        return;
    }
    // The localized text serves as a format string and takes two integers, the price first and the
    // hearts second.
    MenuFlow::showDialog(this, &BuyHeartsLayer2::sendBuyBeeCmd, &BuyHeartsLayer2::backCallBack,
                            MenuWidgets::format(MenuWidgets::text("popup31").c_str(), price, hearts));
}

void BuyHeartsLayer2::sendBuyBeeCmd() {
    if (chosenPack < 0 || purchase.isWaiting()) return;
    Player* player = Player::getInstance();
    const int price = getPackPrice(chosenPack);
    // The balance is checked again because buyCallback may have looked at the snapshot's diamonds,
    // whereas the total sent below comes from the profile and must not drop below zero.
    if (player->getRecCrystal() < price) {
        engine::log("Not enough Crystal!!!");
        chosenPack = -1;
        return;
    }
    // Totals are sent, not differences: with 50 diamonds and 3 hearts, a pack of 5 for 10 diamonds
    // sends 40 and 8. The profile itself stays untouched until the answer.
    BuyBeeCmd* cmd = CmdSender::getInstance()->getBuyBeeCmd(
        player->getRecMoney(), player->getRecCrystal() - price,
        static_cast<int>(player->getRecHoney()) + getPackHearts(chosenPack));
    cmd->setCallBackParams(this, &BuyHeartsLayer2::getBuyBeeCmdCallback);
    if (!purchase.send(cmd, "BuyHeartsLayer2")) chosenPack = -1;
}

void BuyHeartsLayer2::getBuyBeeCmdCallback(Cmd* cmd) {
    purchase.answered();
    engine::log("======BuyHeartsLayer2==getBuyBeeCmdCallback==");
    if (cmd->getOutput()->isOk()) {
        changeCallBack();
    } else {
        engine::log("BuyHeartsLayer2: the server refused the heart purchase (errno %d)", cmd->getOutput()->getErrorNo());
        chosenPack = -1;
    }
    // The callback owns the command on both paths. changeCallBack may already have asked for this
    // layer's removal, so only the command is touched here.
    delete cmd;
}

void BuyHeartsLayer2::changeCallBack() {
    if (chosenPack < 0) return;
    Player* player = Player::getInstance();
    const int hearts = getPackHearts(chosenPack);
    const int price = getPackPrice(chosenPack);
    // Read before consumeRecCrystal, so the price is taken off the balance as it stood before the
    // purchase.
    const int available = availableDiamonds();
    player->consumeRecCrystal(price);
    engine::log("======BuyHeartsLayer2==buyHoney==");
    player->addRecHoney(hearts);
    ShopStatistics::boughtSpecial(hearts, true);
    SoundPlayer::play(SOUND_COIN_COST, 1, 0);
    if (MenuFlow::isSnapshotActive()) {
        // The snapshot keeps its own diamond count, which has to fall along with the profile's: 30
        // with a price of 10 becomes 20.
        player->setTempCrystal(available - price);
        MenuFlow::postTopBar("updateTempMoneyAndCrystal");
        MenuFlow::postTopBar("updatePower");
    } else {
        MenuFlow::postTopBar("updateAll");
    }
    chosenPack = -1;
    exitCallback(nullptr);
}

void BuyHeartsLayer2::backCallBack() { chosenPack = -1; }

void BuyHeartsLayer2::storeCallback() { MenuFlow::openDiamondShop(); }

void BuyHeartsLayer2::exitCallback(engine::Ref*) {
    engine::log("======BuyHeartsLayer2==closeCallBack==");
    MenuFlow::removeLayer(this);
}
