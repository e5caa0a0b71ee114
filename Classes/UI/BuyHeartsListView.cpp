/*
 * Builds the rows of the heart shop with their amounts, prices and buy buttons. initParams
 * supplies the sizes and createButtons adds one cell per pack, its index serving as row number,
 * table index and button tag alike. The numbers are written into the labels when a row is made, so
 * a later change of the activity does not alter rows that already exist.
 */
#include "Classes/UI/BuyHeartsListView.h"

#include "Classes/Player/Player.h"
#include "Classes/UI/BuyHeartsLayer2.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/Utils/CellButtonContainer.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/labels/LabelBMFont.h"
#include "framework/Layer/UILayer.h"

namespace {
const engine::Color3B BONUS_COLOR(255, 255, 82);
}

BuyHeartsListView* BuyHeartsListView::create() {
    auto* list = new BuyHeartsListView();
    if (!list->init()) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

void BuyHeartsListView::initParams() {
    viewSize = engine::Size(530, 450);
    cellSize = engine::Size(528, 110);
}

void BuyHeartsListView::createButtons() {
    for (int i = 0; i < ROW_COUNT; ++i) createCell(i);
}

void BuyHeartsListView::createCell(int i) {
    using namespace MenuWidgets;
    CellButtonContainer* row = addRow();
    const engine::Size size = getCellSize();
    ScaleMenuItemSprite* background = button(box(size.width, size.height), backgroundHandler());
    addAt(row, background, size.width / 2, size.height / 2);

    addAt(row, picture("game_send_red_heart_1.png"), 75, 60);
    const int count = Player::SHOP_BEE_ITEM_COUNTS[i];
    // With the activity on, the normal amount is drawn smaller with a line across it and the
    // raised one stands beside it: a pack of 10 shows 10 struck out and 12 in the bonus colour.
    if (Player::getInstance()->getIsDiscount(BuyHeartsLayer2::HEART_ACTIVITY)) {
        addAt(row, label(format("%d", count), SHADOW_FONT, 0.6f), 110, 45);
        addAt(row, picture("game_discount_line.png"), 125, 55, 1);
        engine::LabelBMFont* bonus = label(format("%d", BuyHeartsLayer2::getPackHearts(i)), SHADOW_FONT, 0.8f);
        bonus->setColor(BONUS_COLOR);
        addAt(row, bonus, 185, 60);
    } else {
        addAt(row, label(format("%d", count), SHADOW_FONT, 0.8f), 110, 45);
    }

    engine::Node* plate = picture("game_crystal_bg.png");
    plate->setScale(0.85f);
    addAt(row, plate, 285, 60);
    const engine::Size plateSize = plate->getContentSize();
    engine::Node* gem = picture("game_crystal.png");
    gem->setScale(0.95f);
    // Gem and price are children of the plate, so they use its unscaled coordinates and shrink
    // with its 0.85. A gem 40 wide is centred at 20 + 20 = 40, and the price at 20 + 40 + 35 = 95.
    addAt(plate, gem, 20 + gem->getContentSize().width / 2, plateSize.height / 2 + 1);
    engine::LabelBMFont* price = label(format("%d", BuyHeartsLayer2::getPackPrice(i)), SHADOW_FONT, 0.95f);
    addAt(plate, price, 20 + gem->getContentSize().width + 10 + 25, plateSize.height / 2);

    engine::Node* buyPicture = picture("game_button_bg_1.png");
    addAt(buyPicture, label(text("button01"), SHADOW_FONT, 0.8f), 52, 30);
    ScaleMenuItemSprite* buy = button(buyPicture, buyHandler());
    // BuyHeartsLayer2::buyCallback reads this tag back as the pack number, so it must stay equal
    // to the index used for the amounts and prices.
    buy->setTag(i);
    addAt(row, buy, 440, 60, 100);
    addRowButton(buy);
    // Registered after the buy button, which lies on it and takes its touches.
    addRowButton(background);
    addBuyButton(buy);

    // The line separates a row from the next one, so the last row has none.
    if (i < ROW_COUNT - 1) addAt(row, picture("game_friend_line.png"), 265, 7);
}
