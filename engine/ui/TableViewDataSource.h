#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class TableView;
class TableViewCell;

// What a table view shows: how many cells, their size and the cell node for an index (new or dequeued).
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // The size of the cell at idx; by default every cell has cellSizeForTable's size.
    virtual Size tableCellSizeForIndex(TableView* table, int /*idx*/) { return cellSizeForTable(table); }
    virtual Size cellSizeForTable(TableView* /*table*/) { return Size(); }
    virtual TableViewCell* tableCellAtIndex(TableView* table, int idx) = 0;
    virtual int numberOfCellsInTableView(TableView* table) = 0;
};

}  // namespace engine
