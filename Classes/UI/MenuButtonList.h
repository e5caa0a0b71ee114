#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "framework/Layer/Layer.h"

namespace engine {
class MenuItem;
}

// A list of equally sized rows, top-down inside a view of fixed size. Subclasses set the sizes in initParams()
// and build one container per row in createButtons(); buttons inside rows are registered with addRowButton so
// the list's own touch handling presses them. Rows are rebuilt whenever the list enters a scene.
class MenuButtonList : public Layer {
public:
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Hides or shows the rows with the list.
    void setVisible(bool visible) override;

    virtual void initParams() {}
    virtual void createButtons() {}
    virtual void releaseButtons();
    // Rebuilds every row now.
    void reloadRows();

    engine::Node* getCellContainer(int row) const;
    int getCurPageCellAmount() const { return static_cast<int>(containers.size()); }
    const engine::Size& getCellSize() const { return cellSize; }
    const engine::Size& getViewSize() const { return viewSize; }

protected:
    MenuButtonList() = default;
    // A new empty row container of the cell size, appended to the rows.
    engine::Node* addRow();
    void addRowButton(engine::MenuItem* item);

    engine::Size cellSize{10, 10};
    engine::Size viewSize{100, 100};

private:
    void placeRows();

    engine::Node* content = nullptr;
    std::vector<engine::Node*> containers;
};
