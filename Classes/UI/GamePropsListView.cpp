/*
 * Keeps the buttons of the booster list and passes the screen's requests on to them. setSelectors
 * stores the row keys and the pet callback that createButtons reads, so the keys must be in place
 * before the rows are built. Later calls find a button by its row index in rowButtons, and empty
 * slots are tolerated. At a committed start statisticsBuyBuff gathers what the rows report as
 * bought.
 */
#include "Classes/UI/GamePropsListView.h"

#include <array>

#include "Classes/Player/Player.h"
#include "Classes/UI/GamePropsBroadBtn.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/Utils/CellButtonContainer.h"
#include "Classes/UI/ShopStatistics.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/platform/Log.h"

GamePropsListView* GamePropsListView::create() {
    auto* list = new GamePropsListView();
    if (!list->init()) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

void GamePropsListView::initParams() {
    // Six whole rows fit (6 * 105 = 630), and the remaining 20 show the edge of the next one.
    viewSize = engine::Size(475, 650);
    cellSize = engine::Size(475, 105);
}

void GamePropsListView::setSelectors(GamePropsLayer* layer, const std::vector<std::string>& keys, Callback selector,
                                     void* data) {
    target = layer;
    rowKeys = keys;
    petListSelector = std::move(selector);
    petListData = data;
}

// Returns null for an index out of range and for a row whose button could not be created, so
// callers test the result.
GamePropsBroadBtn* GamePropsListView::getRowButton(int row) const {
    return row >= 0 && row < ROW_COUNT ? rowButtons[row] : nullptr;
}

void GamePropsListView::createButtons() {
    using namespace MenuWidgets;
    // The shorter of row count and key list decides, so with no keys set no rows are built.
    for (int r = 0; r < ROW_COUNT && r < static_cast<int>(rowKeys.size()); ++r) {
        CellButtonContainer* row = addRow();
        GamePropsBroadBtn* item = GamePropsBroadBtn::create(target, rowKeys[static_cast<size_t>(r)]);
        // The container row stays in the list, but its slot in rowButtons is left unset.
        if (!item) continue;
        item->setAnchorPoint(engine::Point(0, 0));
        addAt(row, item, 0, 0);
        if (r == GamePropsBroadBtn::PET_ROW) {
            ScaleMenuItemSprite* pets = captionButton("game_btn_bg_3.png", engine::Rect(27, 22, 115, 32), 140, 65,
                                                      "", 0.7f, [this](engine::Ref* s) {
                                                          if (petListSelector) petListSelector(s);
                                                      });
            // Centre of the 140 x 65 button, nudged by 2 and 3.
            addAt(pets, label(text("button13"), SHADOW_FONT, 0.7f), 70 + 2, 32 + 3, 1);
            addAt(row, pets, 380, 53, 10);
            // Registered first: the button lies over the row and takes its touches.
            addRowButton(pets);
            petListButton = pets;
        }
        addRowButton(item);
        rowButtons[r] = item;
    }
}

void GamePropsListView::reloadData(bool withInit) {
    for (int r = 0; r < ROW_COUNT; ++r)
        if (rowButtons[r]) rowButtons[r]->refreshCell(r, withInit);
}

void GamePropsListView::setPropsSelected(int row) {
    if (GamePropsBroadBtn* b = getRowButton(row)) b->setSelected(row);
}

void GamePropsListView::reloadRandomItem() {
    if (GamePropsBroadBtn* b = getRowButton(GamePropsBroadBtn::RANDOM_ROW)) b->refreshRandomItem(GamePropsBroadBtn::RANDOM_ROW);
}

void GamePropsListView::statisticsBuyBuff() {
    std::string items;
    std::array<int, 7> ids{};
    std::array<bool, 7> withDiamonds{};
    for (int k = GamePropsBroadBtn::FIRST_BOOSTER_ROW; k <= GamePropsBroadBtn::LAST_BOOSTER_ROW; ++k) {
        // Zero means not bought, a positive value bought, and a value above 5000 paid in diamonds.
        // For k = 3, a result of 5003 logs (5003,1) and a smaller positive one (5003,0); both go
        // to index 2.
        const int v = rowButtons[k] ? rowButtons[k]->countBuyBufType(k) : 0;
        ids[static_cast<size_t>(k - 1)] = v > 0 ? 5000 + k : 0;
        withDiamonds[static_cast<size_t>(k - 1)] = v > 5000;
        items += MenuWidgets::format(" (%d,%d)", v > 0 ? 5000 + k : 0, v > 5000 ? 1 : 0);
    }
    ShopStatistics::boughtBoosters(ids, withDiamonds);
    Player* p = Player::getInstance();
    engine::log("GamePropsLayer: boosters bought%s, money %d, crystal %d", items.c_str(), p->getRecMoney(),
                p->getRecCrystal());
}
