#include "Classes/UI/SocialListView.h"

#include "Classes/Utils/CellButtonContainer.h"
#include "framework/Layer/UIConstants.h"

bool SocialListView::init() {
    if (!VerticalButtonTableView::init()) return false;
    setTag(UIConstants::TAG_UI_TABLE_VIEW);
    // The table takes its touches after the layer stack: the list lets them through.
    setTouchPenetrate(true);
    return true;
}

void SocialListView::reloadRows() {
    releaseButtons();
    createButtons();
    initButtonTableView();
    if (getTableView()) getTableView()->setContentOffset(getTableView()->minContainerOffset());
}

CellButtonContainer* SocialListView::addRow() {
    CellButtonContainer* row = CellButtonContainer::create();
    if (!row) return nullptr;
    row->setContentSize(cellSize);
    row->retain();
    containers.push_back(row);
    return row;
}
