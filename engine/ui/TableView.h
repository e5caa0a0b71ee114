#pragma once

#include <set>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "engine/ui/TableViewVerticalFillOrder.h"

namespace engine {

// A scroll view that shows a list of cells from a data source, creating only the visible ones and recycling the
// cells that scroll out (dequeueCell hands them back). Vertical tables fill top-down by default: index 0 at the
// top, and the first layout shows the top. The table is its own scroll delegate; subclasses override
// scrollViewDidScroll and call this one first.
class TableView : public ScrollView, public ScrollViewDelegate {
public:
    static TableView* create(TableViewDataSource* dataSource, const Size& size, Node* container = nullptr);
    ~TableView() override;

    bool initWithViewSize(const Size& size, Node* container = nullptr);

    void setDataSource(TableViewDataSource* source) { dataSource = source; }
    TableViewDataSource* getDataSource() const { return dataSource; }
    void setDelegate(TableViewDelegate* d) { tableDelegate = d; }
    TableViewDelegate* getDelegate() const { return tableDelegate; }
    void setVerticalFillOrder(TableViewVerticalFillOrder order);
    TableViewVerticalFillOrder getVerticalFillOrder() const { return fillOrder; }

    // Asks the data source again for everything (cells in use are recycled first).
    void reloadData();
    // Replaces the cell at idx by a fresh one from the data source (when it is visible).
    void updateCellAtIndex(int idx);
    void insertCellAtIndex(int idx);
    void removeCellAtIndex(int idx);
    // A recycled cell or null.
    TableViewCell* dequeueCell();
    // The visible cell at idx, or null.
    TableViewCell* cellAtIndex(int idx) const;
    // Indices of the cells in use, ascending.
    const std::set<int>& getIndices() const { return indices; }
    const std::vector<TableViewCell*>& getCellsUsed() const { return cellsUsed; }
    std::size_t getFreeCellCount() const { return cellsFreed.size(); }

    // The index of the cell covering a container offset (clamped to the valid range); -1 without cells.
    int indexFromOffset(Point offset) const;
    // The container position of the cell at idx.
    Point offsetFromIndex(int idx) const;
    int getNumberOfCells() const { return cellCount; }

    void scrollViewDidScroll(ScrollView* view) override;

    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;

protected:
    TableView() = default;
    void updateCellPositions();
    void updateContentSize();
    void moveCellOutOfSight(TableViewCell* cell);
    void setIndexForCell(int idx, TableViewCell* cell);
    // The visible cell under a touch, or null.
    TableViewCell* cellForTouch(Touch* touch) const;
    // Index covering the offset without clamping (-1 outside).
    int rawIndexFromOffset(Point offset) const;

    TableViewDataSource* dataSource = nullptr;
    TableViewDelegate* tableDelegate = nullptr;
    TableViewVerticalFillOrder fillOrder = TableViewVerticalFillOrder::TOP_DOWN;
    TableViewCell* touchedCell = nullptr;
    std::vector<TableViewCell*> cellsUsed;   // children of the container, sorted by index
    std::vector<TableViewCell*> cellsFreed;  // retained
    std::set<int> indices;
    std::vector<float> cellPositions;        // cellCount + 1 starts along the scrolling axis
    int cellCount = 0;
    ScrollViewDirection oldDirection = ScrollViewDirection::NONE;
};

}  // namespace engine
