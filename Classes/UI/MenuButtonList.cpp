/*
 * Keeps a list of button rows in step with its table view: rows are rebuilt in the containers, the
 * table is reloaded over them, and the scroll offset is put back or set to the top.
 */
#include "Classes/UI/MenuButtonList.h"

#include "Classes/Utils/CellButtonContainer.h"
#include "framework/Layer/UIConstants.h"

bool MenuButtonList::init() {
    if (!VerticalButtonTableView::init()) return false;
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    setTag(UIConstants::TAG_UI_TABLE_VIEW);
    setTouchPenetrate(true);
    return true;
}

void MenuButtonList::setVisible(bool visible) {
    VerticalButtonTableView::setVisible(visible);
    setTableViewVisible(visible);
}

CellButtonContainer* MenuButtonList::addRow() {
    CellButtonContainer* row = CellButtonContainer::create();
    row->setContentSize(cellSize);
    // This reference keeps the row alive while containers refers to it, even when no table cell
    // shows it.
    row->retain();
    containers.push_back(row);
    return row;
}

void MenuButtonList::reloadRows(bool keepOffset) {
    const engine::Point offset = tableView ? tableView->getContentOffset() : engine::Point();
    releaseButtons();
    createButtons();
    if (!tableView) return;
    tableView->reloadData();
    const engine::Point top = tableView->minContainerOffset();
    // With a top offset of -300, a kept -120 stays, while -400, left from a longer list, falls
    // back to -300.
    tableView->setContentOffset(keepOffset && offset.y >= top.y && offset.y <= 0 ? offset : top);
}

void MenuButtonList::reloadKeepingOffset() {
    if (!tableView) return;
    const engine::Point offset = tableView->getContentOffset();
    tableView->reloadData();
    tableView->setContentOffset(offset);
}
