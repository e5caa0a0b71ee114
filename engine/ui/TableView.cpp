/*
 * Lays out cells from a data source along one axis and keeps cell nodes for the indices in view.
 * Cell sizes become running totals in cellPositions, which turn an index into a position and an
 * offset into an index. Scroll steps reach scrollViewDidScroll, which recycles cells that left the
 * window and asks the source for missing ones. A cell moves between cellsUsed, which indices
 * mirrors, and cellsFreed. After a change of data, cell positions must be computed before the
 * content size, and both before cells are placed.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

#include "engine/events/Touch.h"

namespace engine {

TableView* TableView::create(TableViewDataSource* source, const Size& size, Node* c) {
    auto* t = new TableView();
    if (!t->initWithViewSize(size, c)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    t->setDataSource(source);
    // The source must be ready by now: the first layout sets the offset, which runs
    // scrollViewDidScroll and requests the visible cells before create returns.
    t->updateCellPositions();
    t->updateContentSize();
    return t;
}

TableView::~TableView() {
    for (TableViewCell* c : cellsFreed) c->release();
}

bool TableView::initWithViewSize(const Size& size, Node* c) {
    if (!ScrollView::initWithViewSize(size, c)) return false;
    ScrollView::setDelegate(this);
    direction = ScrollViewDirection::VERTICAL;
    return true;
}

void TableView::setVerticalFillOrder(TableViewVerticalFillOrder order) {
    if (order == fillOrder) return;
    fillOrder = order;
    if (!cellsUsed.empty()) reloadData();
}

void TableView::updateCellPositions() {
    cellCount = dataSource ? std::max(0, dataSource->numberOfCellsInTableView(this)) : 0;
    cellPositions.assign(static_cast<size_t>(cellCount) + 1, 0.0f);
    float pos = 0.0f;
    for (int i = 0; i < cellCount; ++i) {
        // Heights 40, 60 and 50 give starts 0, 40 and 100, and the total 150 after the loop.
        cellPositions[static_cast<size_t>(i)] = pos;
        Size s = dataSource->tableCellSizeForIndex(this, i);
        pos += direction == ScrollViewDirection::HORIZONTAL ? s.width : s.height;
    }
    cellPositions[static_cast<size_t>(cellCount)] = pos;
}

void TableView::updateContentSize() {
    float total = cellPositions.empty() ? 0.0f : cellPositions.back();
    Size size = direction == ScrollViewDirection::HORIZONTAL ? Size(total, viewSize.height)
                                                             : Size(viewSize.width, total);
    setContentSize(size);
    // The offset is reset only when the direction differs from the last layout, so inserting or
    // removing a cell keeps the scroll position. A vertical table 100 high with content 150 high
    // starts at -50, showing the content's top.
    if (oldDirection != direction) {
        if (direction == ScrollViewDirection::HORIZONTAL) setContentOffset(Point(0, 0));
        else setContentOffset(Point(0, minContainerOffset().y));
        oldDirection = direction;
    }
}

Point TableView::offsetFromIndex(int idx) const {
    if (idx < 0 || idx >= cellCount) return Point();
    float pos = cellPositions[static_cast<size_t>(idx)];
    if (direction == ScrollViewDirection::HORIZONTAL) return Point(pos, 0);
    if (fillOrder == TableViewVerticalFillOrder::TOP_DOWN) {
        // Cells are counted from the content's top but placed by their bottom edge: with heights
        // 40, 60 and 50, index 1 gets 150 - 40 - 60 = 50.
        float size = cellPositions[static_cast<size_t>(idx) + 1] - pos;
        return Point(0, getContentSize().height - pos - size);
    }
    return Point(0, pos);
}

int TableView::rawIndexFromOffset(Point offset) const {
    if (cellCount <= 0) return -1;
    float search = direction == ScrollViewDirection::HORIZONTAL ? offset.x : offset.y;
    if (direction != ScrollViewDirection::HORIZONTAL && fillOrder == TableViewVerticalFillOrder::TOP_DOWN) {
        search = getContentSize().height - search;
    }
    if (search < cellPositions.front() || search >= cellPositions.back()) return -1;
    // Finds the first start beyond search and steps back one. With starts 0, 40, 100 and the end
    // 150, a search of 70 gives 1, and 40 also gives 1, as a shared edge belongs to the later
    // cell.
    auto it = std::upper_bound(cellPositions.begin(), cellPositions.end(), search);
    return static_cast<int>(it - cellPositions.begin()) - 1;
}

int TableView::indexFromOffset(Point offset) const {
    if (cellCount <= 0) return -1;
    int idx = rawIndexFromOffset(offset);
    if (idx >= 0) return std::min(idx, cellCount - 1);
    float search = direction == ScrollViewDirection::HORIZONTAL ? offset.x : offset.y;
    if (direction != ScrollViewDirection::HORIZONTAL && fillOrder == TableViewVerticalFillOrder::TOP_DOWN) {
        search = getContentSize().height - search;
    }
    // Past either end, as when the table is pulled beyond its limits, the nearest end cell is
    // taken so that the visible range stays valid.
    return search < cellPositions.front() ? 0 : cellCount - 1;
}

TableViewCell* TableView::cellAtIndex(int idx) const {
    if (!indices.count(idx)) return nullptr;
    for (TableViewCell* c : cellsUsed) {
        if (c->getIdx() == idx) return c;
    }
    return nullptr;
}

TableViewCell* TableView::dequeueCell() {
    if (cellsFreed.empty()) return nullptr;
    TableViewCell* cell = cellsFreed.front();
    cellsFreed.erase(cellsFreed.begin());
    // The free list's reference goes to the autorelease pool: the data source adds the cell back to the table.
    cell->autorelease();
    return cell;
}

void TableView::moveCellOutOfSight(TableViewCell* cell) {
    if (tableDelegate) tableDelegate->tableCellWillRecycle(this, cell);
    if (cell == touchedCell) touchedCell = nullptr;
    // Taken before removeChild, which would otherwise drop what may be the last reference.
    cell->retain();
    cellsFreed.push_back(cell);
    cellsUsed.erase(std::remove(cellsUsed.begin(), cellsUsed.end(), cell), cellsUsed.end());
    // Must come before reset, which sets the index to -1.
    indices.erase(cell->getIdx());
    cell->reset();
    if (cell->getParent() == container) container->removeChild(cell, true);
}

void TableView::setIndexForCell(int idx, TableViewCell* cell) {
    cell->setAnchorPoint(Point(0, 0));
    cell->setPosition(offsetFromIndex(idx));
    cell->setIdx(idx);
}

void TableView::updateCellAtIndex(int idx) {
    if (!dataSource || idx < 0 || idx >= cellCount) return;
    if (TableViewCell* old = cellAtIndex(idx)) moveCellOutOfSight(old);
    TableViewCell* cell = dataSource->tableCellAtIndex(this, idx);
    // With no cell returned, idx stays out of indices, and the next scroll step with idx in view
    // asks again.
    if (!cell) return;
    // A dequeued cell may still be listed as free when the source kept it without dequeuing.
    auto freed = std::find(cellsFreed.begin(), cellsFreed.end(), cell);
    if (freed != cellsFreed.end()) {
        cellsFreed.erase(freed);
        cell->autorelease();
    }
    setIndexForCell(idx, cell);
    if (cell->getParent() != container) container->addChild(cell);
    auto pos = std::lower_bound(cellsUsed.begin(), cellsUsed.end(), idx,
                                [](const TableViewCell* c, int i) { return c->getIdx() < i; });
    cellsUsed.insert(pos, cell);
    indices.insert(idx);
}

void TableView::insertCellAtIndex(int idx) {
    if (!dataSource) return;
    int newCount = dataSource->numberOfCellsInTableView(this);
    // The source must already contain the new item, as its count is used here and in the new
    // layout.
    if (idx < 0 || idx >= newCount) return;
    // Shift the indices of the cells after idx, then lay out again.
    for (TableViewCell* c : cellsUsed) {
        // Inserting at 3 with cells 2, 3 and 4 in use leaves 2, 4 and 5, and updateCellAtIndex
        // then fills 3.
        if (c->getIdx() >= idx) c->setIdx(c->getIdx() + 1);
    }
    indices.clear();
    for (TableViewCell* c : cellsUsed) indices.insert(c->getIdx());
    updateCellPositions();
    updateContentSize();
    // Top-down positions depend on the content height, so a new height moves even the cells whose
    // index stayed.
    for (TableViewCell* c : cellsUsed) c->setPosition(offsetFromIndex(c->getIdx()));
    updateCellAtIndex(idx);
    scrollViewDidScroll(this);
}

void TableView::removeCellAtIndex(int idx) {
    if (idx < 0 || idx >= cellCount) return;
    if (TableViewCell* c = cellAtIndex(idx)) moveCellOutOfSight(c);
    for (TableViewCell* c : cellsUsed) {
        if (c->getIdx() > idx) c->setIdx(c->getIdx() - 1);
    }
    indices.clear();
    for (TableViewCell* c : cellsUsed) indices.insert(c->getIdx());
    // The source must have dropped the item before removeCellAtIndex is called, since its count is
    // read again here.
    updateCellPositions();
    updateContentSize();
    for (TableViewCell* c : cellsUsed) c->setPosition(offsetFromIndex(c->getIdx()));
    scrollViewDidScroll(this);
}

void TableView::reloadData() {
    // Makes updateContentSize treat the direction as changed, which returns the table to its
    // starting offset.
    oldDirection = ScrollViewDirection::NONE;
    std::vector<TableViewCell*> used = cellsUsed;
    for (TableViewCell* c : used) moveCellOutOfSight(c);
    cellsUsed.clear();
    indices.clear();
    updateCellPositions();
    updateContentSize();
    if (cellCount > 0) scrollViewDidScroll(this);
}

void TableView::scrollViewDidScroll(ScrollView* /*view*/) {
    if (!dataSource || !container) return;
    if (cellCount > 0) {
        Point offset = getContentOffset() * -1.0f;
        const float sx = container->getScaleX() != 0.0f ? container->getScaleX() : 1.0f;
        const float sy = container->getScaleY() != 0.0f ? container->getScaleY() : 1.0f;
        const bool topDown = fillOrder == TableViewVerticalFillOrder::TOP_DOWN;
        offset = Point(offset.x / sx, offset.y / sy);
        // Top-down, the lowest index lies at the window's upper edge, so the start is taken there
        // and the end at the lower one. With heights 40, 60 and 50, a view 100 high and offset
        // -50, the edges are 150 and 50: searches 0 and 100 give cells 0 to 2.
        if (topDown) offset.y += viewSize.height / sy;
        int startIdx = indexFromOffset(offset);
        if (topDown) offset.y -= viewSize.height / sy;
        else offset.y += viewSize.height / sy;
        offset.x += viewSize.width / sx;
        int endIdx = indexFromOffset(offset);
        if (startIdx > endIdx) std::swap(startIdx, endIdx);

        std::vector<TableViewCell*> used = cellsUsed;
        // Recycling comes before the requests below, so dequeueCell can supply the cells just
        // freed.
        for (TableViewCell* c : used) {
            if (c->getIdx() < startIdx || c->getIdx() > endIdx) moveCellOutOfSight(c);
        }
        for (int i = startIdx; i <= endIdx; ++i) {
            if (!indices.count(i)) updateCellAtIndex(i);
        }
    }
    if (tableDelegate) tableDelegate->scrollViewDidScroll(this);
}

TableViewCell* TableView::cellForTouch(Touch* touch) const {
    if (!touch || !container) return nullptr;
    Point p = container->convertToNodeSpace(touch->getLocation());
    // The unclamped index makes a touch beyond the last cell hit nothing.
    return cellAtIndex(rawIndexFromOffset(p));
}

bool TableView::ccTouchBegan(Touch* touch, Event* event) {
    if (!isVisible()) return false;
    bool claimed = ScrollView::ccTouchBegan(touch, event);
    if (claimed && touches.size() == 1) {
        touchedCell = cellForTouch(touch);
        if (touchedCell && tableDelegate) tableDelegate->tableCellHighlight(this, touchedCell);
    } else if (touchedCell) {
        // A second finger, refused by the base, drops the highlight and with it the pending tap.
        if (tableDelegate) tableDelegate->tableCellUnhighlight(this, touchedCell);
        touchedCell = nullptr;
    }
    return claimed;
}

void TableView::ccTouchMoved(Touch* touch, Event* event) {
    ScrollView::ccTouchMoved(touch, event);
    // The base call may have scrolled the cell out and cleared touchedCell, so it is checked only
    // now. Once the touch is a drag, it can no longer tap.
    if (touchedCell && isTouchMoved()) {
        if (tableDelegate) tableDelegate->tableCellUnhighlight(this, touchedCell);
        touchedCell = nullptr;
    }
}

void TableView::ccTouchEnded(Touch* touch, Event* event) {
    if (!isVisible()) {
        // Hidden while the finger was down: no tap, but the touch is let go, or the table would wait for it
        // forever and take no other.
        if (touchedCell && tableDelegate) tableDelegate->tableCellUnhighlight(this, touchedCell);
        touchedCell = nullptr;
        ScrollView::ccTouchEnded(touch, event);
        return;
    }
    if (touchedCell) {
        TableViewCell* cell = touchedCell;
        touchedCell = nullptr;
        // A tap counts when it ends inside the table (cells often have no content size of their own).
        if (getViewRect().containsPoint(touch->getLocation()) && tableDelegate) {
            tableDelegate->tableCellUnhighlight(this, cell);
            tableDelegate->tableCellTouched(this, cell);
        }
    }
    // Comes after the tap handling, because it releases the touch whose location is read above.
    ScrollView::ccTouchEnded(touch, event);
}

void TableView::ccTouchCancelled(Touch* touch, Event* event) {
    ScrollView::ccTouchCancelled(touch, event);
    if (touchedCell) {
        if (tableDelegate) tableDelegate->tableCellUnhighlight(this, touchedCell);
        touchedCell = nullptr;
    }
}

}  // namespace engine
