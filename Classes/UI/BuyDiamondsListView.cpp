/*
 * Fills a shop list with one row per diamond pack. The row number ties everything together: it
 * selects the picture, count and price, and it travels as the buy button's tag to the handler that
 * starts the purchase.
 */
#include "Classes/UI/BuyDiamondsListView.h"

#include "Classes/Player/Player.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/Utils/CellButtonContainer.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/labels/LabelBMFont.h"
#include "framework/Layer/UILayer.h"

namespace {
constexpr int DIAMOND_ACTIVITY = 2003;
// Added to the row's middle: in a row 113 high the first picture sits at 56.5 + 12 = 68.5.
const float PICTURE_Y_OFFSET[BuyDiamondsListView::ROW_COUNT] = {12, 10, 3, 0, -2, -2};
const engine::Color3B BONUS_COLOR(255, 255, 82);
}  // namespace

BuyDiamondsListView* BuyDiamondsListView::create() {
    auto* list = new BuyDiamondsListView();
    if (!list->init()) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

void BuyDiamondsListView::initParams() {
    // Six rows of 113 come to 678, which fits the view's height of 700.
    viewSize = engine::Size(500, 700);
    cellSize = engine::Size(490, 113);
}

void BuyDiamondsListView::createButtons() {
    for (int i = 0; i < ROW_COUNT; ++i) createCell(i);
}

void BuyDiamondsListView::createCell(int i) {
    using namespace MenuWidgets;
    CellButtonContainer* row = addRow();
    const engine::Size size = getCellSize();

    ScaleMenuItemSprite* background = button(box(size.width, size.height), backgroundHandler());
    addAt(row, background, size.width / 2, size.height / 2);

    // Picture names count from 1, so row 0 uses game_crystal_1.png.
    addAt(row, picture(format("game_crystal_%d.png", i + 1)), 60, size.height / 2 + PICTURE_Y_OFFSET[i]);

    const int count = Player::SHOP_DIAMOND_ITEM_COUNTS[i];
    addAt(row, label(format("%d", count), SHADOW_FONT, 0.8f), 145, 50);
    Player* player = Player::getInstance();
    if (player->getIsDiscount(DIAMOND_ACTIVITY)) {
        addAt(row, picture("game_discount_line.png"), 143, 48, 1);
        // The discount amount counts in tenths, and integer division drops the rest: 25 diamonds
        // at amount 3 give 25 + 75 / 10 = 32. Multiplying first matters, since 3 / 10 alone would
        // be 0.
        const int bonus = count + count * player->getDiscountAmount(DIAMOND_ACTIVITY) / 10;
        engine::LabelBMFont* bonusLabel = label(format("%d", bonus), SHADOW_FONT, 0.8f);
        bonusLabel->setColor(BONUS_COLOR);
        addAt(row, bonusLabel, 145, 85);
    }

    engine::Node* plate = picture("game_crystal_bg.png");
    addAt(row, plate, 265, 50);
    const engine::Size plateSize = plate->getContentSize();
    addAt(plate, label(format("$ %0.2f", static_cast<double>(Player::SHOP_DIAMOND_ITEM_PRICE[i])), SHADOW_FONT, 0.8f),
          plateSize.width / 2 + 2, plateSize.height / 2 + 2);

    engine::Node* buyPicture = picture("game_button_bg_1.png");
    addAt(buyPicture, label(text("button01"), SHADOW_FONT, 0.8f), 53, 30);
    ScaleMenuItemSprite* buy = button(buyPicture, buyHandler());
    // buyCallback() uses this tag as its index into IAPData::ITEM_IDS, so that array must keep the
    // same order as the counts and prices shown here.
    buy->setTag(i);
    addAt(row, buy, 425, 50, 10);
    addRowButton(buy);
    // Registered after the buy button, which lies on it and takes its touches.
    addRowButton(background);
    addBuyButton(buy);

    // The line separates a row from the next, so the last row has none.
    if (i < ROW_COUNT - 1) addAt(row, picture("game_friend_line.png"), size.width / 2, 0);
}
