/*
 * Runs a vertical list whose rows are containers prepared in advance. On entering, createButtons
 * fills the containers, a table is built over them and the scroll offset is set; on leaving, the
 * containers are released. The table asks this class for cells and gets an empty or recycled cell
 * with the row's container put inside. The containers vector holds its own references, so rows
 * outlive the cells that show them.
 */
#include "Classes/Utils/VerticalButtonTableView.h"

#include <algorithm>

#include "Classes/Utils/CellButtonContainer.h"
#include "Classes/Utils/GameConstants.h"
#include "Classes/Utils/KrTableViewCell.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "framework/Resource/ResourceManager.h"

namespace {
// The fly-in's fade and move (seconds).
constexpr float kFlyInSeconds = 1.0f / 6.0f;
constexpr float kFlyInEaseRate = 5.0f;
}  // namespace

VerticalButtonTableView::~VerticalButtonTableView() {
    // Covers rows still held at destruction. After onExit the vector is empty, so nothing is
    // released twice.
    for (CellButtonContainer* c : containers) c->release();
}

bool VerticalButtonTableView::init() {
    if (!Layer::init()) return false;
    // Must run before setContentSize, because a subclass sets viewSize here; otherwise the layer
    // would take the default 100 x 100.
    initParams();
    resources = ResourceManager::getInstance();
    setContentSize(viewSize);
    touchedCell = nullptr;
    return true;
}

void VerticalButtonTableView::onEnter() {
    Layer::onEnter();
    // The rows have to exist before the table is built, since reloadData works from the row count.
    createButtons();
    initButtonTableView();
    if (!tableView) return;
    // An offset of (0, 0) stands for the top of the list, which in the table's own coordinates is
    // the minimum container offset.
    if (initialOffset == engine::Point(0, 0)) tableView->setContentOffset(tableView->minContainerOffset());
    else tableView->setContentOffset(initialOffset);
}

void VerticalButtonTableView::onExit() {
    releaseButtons();
    Layer::onExit();
}

void VerticalButtonTableView::releaseButtons() {
    for (CellButtonContainer* c : containers) c->release();
    // The pointers are no longer owned after the release, so they must not stay in the vector.
    containers.clear();
}

void VerticalButtonTableView::initButtonTableView() {
    // Re-entering builds a new table over the new rows.
    if (tableView) {
        // The old table is detached from this object before removal, and touchedCell is cleared
        // because it pointed to one of that table's cells.
        tableView->setDelegate(nullptr);
        tableView->setDataSource(nullptr);
        tableView->removeFromParentAndCleanup(true);
        tableView = nullptr;
        touchedCell = nullptr;
    }
    tableView = KrTableView::create(this, viewSize);
    if (!tableView) return;
    tableView->setDirection(engine::ScrollViewDirection::VERTICAL);
    addChild(tableView);
    tableView->setDelegate(this);
    tableView->reloadData();
    tableView->setVerticalFillOrder(engine::TableViewVerticalFillOrder::TOP_DOWN);
    tableView->setAnchorPoint(engine::Point(0, 0));
    tableView->setPosition(engine::Point(0, 0));
}

void VerticalButtonTableView::setTableViewEnable(bool enable) {
    if (tableView) tableView->setTouchEnabled(enable);
}

void VerticalButtonTableView::setTableViewVisible(bool visible) {
    if (tableView) tableView->setVisible(visible);
}

engine::Size VerticalButtonTableView::cellSizeForTable(engine::TableView* /*table*/) { return cellSize; }

int VerticalButtonTableView::numberOfCellsInTableView(engine::TableView* /*table*/) { return getCurPageCellAmount(); }

int VerticalButtonTableView::getCurPageCellAmount() { return static_cast<int>(containers.size()); }

CellButtonContainer* VerticalButtonTableView::getCellContainer(int i) {
    if (i < 0 || i >= static_cast<int>(containers.size())) return nullptr;
    return containers[static_cast<size_t>(i)];
}

engine::TableViewCell* VerticalButtonTableView::tableCellAtIndex(engine::TableView* table, int idx) {
    auto* cell = dynamic_cast<KrTableViewCell*>(table->dequeueCell());
    // A recycled cell still carries an earlier row's container, which is taken out first. The
    // container itself survives, as the vector retains it.
    if (cell) cell->removeAllChildrenWithCleanup(true);
    else cell = KrTableViewCell::create();
    if (!cell) return nullptr;
    // An index without a container yields an empty cell rather than null.
    if (CellButtonContainer* c = getCellContainer(idx)) {
        // A recycled cell that was not handed out again may still hold this row.
        if (c->getParent()) c->removeFromParentAndCleanup(true);
        c->setAnchorPoint(engine::Point(0, 0));
        c->setPosition(engine::Point(0, 0));
        cell->addChild(c);
    }
    return cell;
}

void VerticalButtonTableView::tableCellTouchBegan(engine::Touch* touch, engine::Event* event, KrTableView* /*table*/,
                                                  KrTableViewCell* cell) {
    // The cell stays recorded after the touch ends, until another touch begins or the table is
    // rebuilt.
    touchedCell = cell;
    if (cell) cell->tableCellTouchBegan(touch, event);
}

void VerticalButtonTableView::tableCellTouchEnded(engine::Touch* touch, engine::Event* event, KrTableView* /*table*/,
                                                  KrTableViewCell* cell) {
    if (cell) cell->tableCellTouchEnded(touch, event);
}

void VerticalButtonTableView::buttonFlyIn(bool fromRight) {
    if (!tableView) return;
    const int n = static_cast<int>(containers.size());
    int start = -1, end = -1;
    tableView->getStartAndEndIdx(start, end);
    if (start < 0 || end < 0) return;
    // The last row is n - 1: an end past it must not reach beyond the rows.
    const int last = std::min(end, n - 1);
    for (int i = 0; i < n; ++i) {
        if (i >= start && i <= last) createFlyInAnim(i, fromRight);
        else containers[static_cast<size_t>(i)]->stopAllActions();
    }
}

void VerticalButtonTableView::createFlyInAnim(int index, bool fromRight) {
    CellButtonContainer* c = getCellContainer(index);
    if (!c) return;
    const float x = fromRight ? GameConstants::VERTICAL_BUTTON_INITIAL_OFFSET_X
                              : -GameConstants::VERTICAL_BUTTON_INITIAL_OFFSET_X;
    // Ends an earlier fly-in first, as its remaining relative move would add to the new one.
    c->stopAllActions();
    // The row starts x away from its resting place and MoveBy takes it back by -x. With a view 100
    // wide and cells 80 wide it comes to rest at 10.
    c->setPosition(engine::Point(x + (viewSize.width - cellSize.width) / 2, 0));
    // The current opacity is saved before it is set to 0, so the fade returns to that value and
    // not to a fixed one.
    const uint8_t opacity = c->getOpacity();
    c->setOpacity(0);
    // The fade starts at once; only the move is delayed. The delay grows with the row's index in
    // the whole list, so row 3 waits three intervals even if it is the first visible row.
    c->runAction(engine::Spawn::create(
        engine::FadeTo::create(kFlyInSeconds, opacity),
        engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(index) * GameConstants::VERTICAL_BUTTON_FLY_IN_INTERVAL),
            engine::EaseOut::create(engine::MoveBy::create(kFlyInSeconds, engine::Point(-x, 0)), kFlyInEaseRate))));
}

float VerticalButtonTableView::calcPercentToBottom() {
    if (!tableView) return 0.0f;
    const float maxY = tableView->maxContainerOffset().y;
    const float minY = tableView->minContainerOffset().y;
    // Avoids dividing by zero when there is nothing to scroll.
    if (maxY - minY <= 0.0f) return 0.0f;
    const float y = tableView->getContentOffset().y;
    // With a maximum of 0, a minimum of -300 and a current y of -100 the result is 100 / 300,
    // about 0.33. The clamp keeps offsets outside the range within 0 to 1.
    return std::max(0.0f, std::min(1.0f, (maxY - y) / (maxY - minY)));
}
