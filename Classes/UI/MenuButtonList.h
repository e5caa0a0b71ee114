#pragma once

#include "Classes/Utils/CellButtonContainer.h"
#include "Classes/Utils/VerticalButtonTableView.h"

namespace engine {
class MenuItem;
}

// The shop and pet lists' common part over the menus' list view: the table's tag, touches passed through, rows
// made of the cell size, and the list hidden and shown with its table.
class MenuButtonList : public VerticalButtonTableView {
public:
    bool init() override;
    void setVisible(bool visible) override;
    // Rebuilds every row now; keepOffset keeps the scroll position, else the list shows its top.
    void reloadRows(bool keepOffset = false);
    // Reloads the table over the same rows, keeping the scroll position.
    void reloadKeepingOffset();

protected:
    MenuButtonList() = default;
    // A new empty row of the cell size, appended to the rows.
    CellButtonContainer* addRow();
    // The row's container finds the buttons among its children (the last added first); nothing to register.
    void addRowButton(engine::MenuItem*) {}
};
