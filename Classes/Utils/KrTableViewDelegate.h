#pragma once

#include "engine/ui/TableViewDelegate.h"

class KrTableView;
class KrTableViewCell;

namespace engine {
class Event;
class Touch;
}  // namespace engine

// Told about touches on a list's cells (the cell's buttons are pressed and released through these, not through a
// menu) and about horizontal swipes.
class KrTableViewDelegate : public engine::TableViewDelegate {
public:
    // Taps reach the list through tableCellTouchEnded; the engine's tap call does nothing here.
    void tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}

    virtual void tableCellTouchBegan(engine::Touch* touch, engine::Event* event, KrTableView* table,
                                     KrTableViewCell* cell) = 0;
    virtual void tableCellTouchEnded(engine::Touch* touch, engine::Event* event, KrTableView* table,
                                     KrTableViewCell* cell) = 0;
    // A swipe to the right (the finger moved right by more than 100 units or faster than 15 units a second).
    virtual void tableSwapLeft() {}
    // A swipe to the left.
    virtual void tableSwapRight() {}
};
