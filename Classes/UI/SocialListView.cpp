#include "Classes/UI/SocialListView.h"

#include "Classes/Utils/CellButtonContainer.h"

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
