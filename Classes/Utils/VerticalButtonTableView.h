#pragma once

#include <vector>

#include "Classes/Utils/KrTableView.h"
#include "Classes/Utils/KrTableViewDataSource.h"
#include "Classes/Utils/KrTableViewDelegate.h"
#include "framework/Layer/Layer.h"

class CellButtonContainer;
class KrTableViewCell;
class ResourceManager;

// The base of every scrolling list of the menus: a layer owning a vertical KrTableView, acting as its data source
// and delegate, with one prepared CellButtonContainer per row. A subclass sets viewSize and cellSize in
// initParams() and appends the rows' containers in createButtons(); scrolling, recycling, touch routing and the
// fly-in are common. Rows are rebuilt each time the list enters a scene.
//
// The table takes its touches from the engine's touch dispatcher, after the layer stack: the list and the screens
// above it in the stack must let the touch through (touch-penetrating) for the rows to get it.
class VerticalButtonTableView : public Layer, public KrTableViewDataSource, public KrTableViewDelegate {
public:
    ~VerticalButtonTableView() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual void initParams() {}
    virtual void createButtons() {}
    // Releases every container and empties the list.
    virtual void releaseButtons();
    virtual void setTableViewEnable(bool enable);
    virtual void setTableViewVisible(bool visible);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int idx) override;
    int numberOfCellsInTableView(engine::TableView* table) override;
    void scrollViewDidScroll(engine::ScrollView* /*view*/) override {}
    void scrollViewDidZoom(engine::ScrollView* /*view*/) override {}
    void tableCellTouchBegan(engine::Touch* touch, engine::Event* event, KrTableView* table,
                             KrTableViewCell* cell) override;
    void tableCellTouchEnded(engine::Touch* touch, engine::Event* event, KrTableView* table,
                             KrTableViewCell* cell) override;
    void tableSwapLeft() override {}
    void tableSwapRight() override {}
    // The container of row i, or null.
    virtual CellButtonContainer* getCellContainer(int i);
    virtual int getCurPageCellAmount();

    // Makes the table (a second call replaces the first).
    void initButtonTableView();
    // The visible rows fly in from the right (or the left), one after the other.
    void buttonFlyIn(bool fromRight);
    void createFlyInAnim(int index, bool fromRight);
    // The part of the list still below the view: 1 at the top, 0 at the bottom (0 for a list shorter than its
    // view).
    float calcPercentToBottom();

    KrTableView* getTableView() const { return tableView; }
    const engine::Size& getCellSize() const { return cellSize; }
    const engine::Size& getViewSize() const { return viewSize; }
    // The content offset to restore on entering; (0, 0) is the top of the list.
    void setInitialOffset(const engine::Point& offset) { initialOffset = offset; }
    const engine::Point& getInitialOffset() const { return initialOffset; }
    KrTableViewCell* getTouchedCell() const { return touchedCell; }

protected:
    VerticalButtonTableView() = default;

    KrTableView* tableView = nullptr;  // a child
    engine::Point initialOffset;
    ResourceManager* resources = nullptr;
    KrTableViewCell* touchedCell = nullptr;
    std::vector<CellButtonContainer*> containers;  // retained, in row order
    engine::Size cellSize{10, 10};
    engine::Size viewSize{100, 100};
};
