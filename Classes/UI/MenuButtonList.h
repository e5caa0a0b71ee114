#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "framework/Layer/Layer.h"

namespace engine {
class MenuItem;
class ScrollView;
}

// A vertically scrolling list of equally sized rows inside a view of fixed size. Subclasses set the sizes in
// initParams() and build one container per row in createButtons(); buttons inside rows are registered with
// addRowButton so the list's own touch handling presses them (a drag scrolls instead). Rows are rebuilt whenever
// the list enters a scene.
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
    // Rebuilds every row now; keepOffset keeps the scroll position, else the list shows its top.
    void reloadRows(bool keepOffset = false);

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    engine::ScrollView* getScrollView() const { return scrollView; }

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

    engine::ScrollView* scrollView = nullptr;
    engine::Node* content = nullptr;
    bool dragged = false;
    std::vector<engine::Node*> containers;
};
