#pragma once

#include "Classes/Utils/VerticalButtonTableView.h"

class CellButtonContainer;
namespace engine {
class MenuItem;
}

// The scrolling lists of the social screens: rows are appended one container at a time, and the list can be
// rebuilt in place when its data changes.
class SocialListView : public VerticalButtonTableView {
public:
    // Tagged as the screen's table view, so the menu root looks past it to the screen that holds it.
    bool init() override;
    // Rebuilds every row (and the table over them) now.
    void reloadRows();

protected:
    SocialListView() = default;
    // A new empty row of the cell size, appended to the rows.
    CellButtonContainer* addRow();
    // Buttons are found among a row's children: nothing to register.
    void addRowButton(engine::MenuItem*) {}
};
