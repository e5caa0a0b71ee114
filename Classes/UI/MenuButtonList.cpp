#include "Classes/UI/MenuButtonList.h"

#include "engine/menu/MenuItem.h"
#include "framework/Layer/UIConstants.h"

bool MenuButtonList::init() {
    if (!Layer::init()) return false;
    initParams();
    setContentSize(viewSize);
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    setTag(UIConstants::TAG_UI_TABLE_VIEW);
    setTouchPenetrate(true);
    content = engine::Node::create();
    content->setContentSize(viewSize);
    addChild(content);
    return true;
}

void MenuButtonList::onEnter() {
    Layer::onEnter();
    reloadRows();
}

void MenuButtonList::onExit() {
    releaseButtons();
    Layer::onExit();
}

void MenuButtonList::setVisible(bool visible) {
    Layer::setVisible(visible);
    if (content) content->setVisible(visible);
}

void MenuButtonList::releaseButtons() {
    if (content) content->removeAllChildren();
    containers.clear();
}

void MenuButtonList::reloadRows() {
    releaseButtons();
    createButtons();
    placeRows();
}

engine::Node* MenuButtonList::getCellContainer(int row) const {
    return row >= 0 && row < static_cast<int>(containers.size()) ? containers[static_cast<size_t>(row)] : nullptr;
}

engine::Node* MenuButtonList::addRow() {
    engine::Node* row = engine::Node::create();
    row->setContentSize(cellSize);
    content->addChild(row);
    containers.push_back(row);
    return row;
}

void MenuButtonList::addRowButton(engine::MenuItem* item) { registerMenuItem(item); }

void MenuButtonList::placeRows() {
    const float x = (viewSize.width - cellSize.width) / 2;
    for (size_t i = 0; i < containers.size(); ++i)
        containers[i]->setPosition(engine::Point(x, viewSize.height - cellSize.height * static_cast<float>(i + 1)));
}
