#include "Classes/UI/MenuButtonList.h"

#include <algorithm>

#include "engine/events/Touch.h"
#include "engine/menu/MenuItem.h"
#include "engine/ui/ScrollView.h"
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
    scrollView = engine::ScrollView::create(viewSize, content);
    if (!scrollView) return false;
    scrollView->setDirection(engine::ScrollViewDirection::VERTICAL);
    scrollView->setClippingToBounds(true);
    scrollView->setPosition(engine::Point(0, 0));
    addChild(scrollView);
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
    if (scrollView) scrollView->setVisible(visible);
}

void MenuButtonList::releaseButtons() {
    if (content) content->removeAllChildren();
    containers.clear();
}

void MenuButtonList::reloadRows(bool keepOffset) {
    const engine::Point offset = scrollView->getContentOffset();
    releaseButtons();
    createButtons();
    placeRows();
    const engine::Point top = scrollView->minContainerOffset();
    if (keepOffset && offset.y >= top.y && offset.y <= 0) scrollView->setContentOffset(offset);
    else scrollView->setContentOffset(top);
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
    const float height = std::max(viewSize.height, cellSize.height * static_cast<float>(containers.size()));
    content->setContentSize(engine::Size(viewSize.width, height));
    const float x = (viewSize.width - cellSize.width) / 2;
    for (size_t i = 0; i < containers.size(); ++i)
        containers[i]->setPosition(engine::Point(x, height - cellSize.height * static_cast<float>(i + 1)));
}

bool MenuButtonList::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (!touch || !isVisible() || !isTouchEnabled()) return false;
    const engine::Point p = convertToNodeSpace(touch->getLocation());
    if (!engine::Rect(0, 0, viewSize.width, viewSize.height).containsPoint(p)) return false;
    dragged = false;
    scrollView->ccTouchBegan(touch, event);
    getMenuDispatcher().ccTouchBegan(touch, event);
    return true;
}

void MenuButtonList::ccTouchMoved(engine::Touch* touch, engine::Event* event) {
    scrollView->ccTouchMoved(touch, event);
    if (!dragged && scrollView->isTouchMoved()) {
        dragged = true;
        getMenuDispatcher().ccTouchCancelled(touch, event);
    }
    if (!dragged) getMenuDispatcher().ccTouchMoved(touch, event);
}

void MenuButtonList::ccTouchEnded(engine::Touch* touch, engine::Event* event) {
    scrollView->ccTouchEnded(touch, event);
    if (!dragged) getMenuDispatcher().ccTouchEnded(touch, event);
    dragged = false;
}

void MenuButtonList::ccTouchCancelled(engine::Touch* touch, engine::Event* event) {
    scrollView->ccTouchCancelled(touch, event);
    getMenuDispatcher().ccTouchCancelled(touch, event);
    dragged = false;
}
