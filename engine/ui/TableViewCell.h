#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// One row (or column) of a table view, reused for other indices when it scrolls out of sight.
class TableViewCell : public Node {
public:
    static TableViewCell* create();

    int getIdx() const { return idx; }
    void setIdx(int i) { idx = i; }
    // Called when the cell is recycled: forgets its index.
    virtual void reset() { idx = -1; }

protected:
    TableViewCell() = default;

private:
    int idx = -1;
};

}  // namespace engine
