/*
 * Relays the list view's touches to the button container held as the row's first child. Each
 * handler looks the container up afresh, so a replaced child needs no registration; without a
 * container, presses and releases report false and a cancel does nothing.
 */
#include "Classes/Utils/KrTableViewCell.h"

#include "Classes/Utils/CellButtonContainer.h"

KrTableViewCell* KrTableViewCell::create() {
    auto* cell = new KrTableViewCell();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

CellButtonContainer* KrTableViewCell::getButtonsContainer() const {
    // Calling front() on an empty list is undefined, so a row without children stops here.
    if (getChildren().empty()) return nullptr;
    return dynamic_cast<CellButtonContainer*>(getChildren().front());
}

bool KrTableViewCell::tableCellTouchBegan(engine::Touch* touch, engine::Event* event) {
    CellButtonContainer* c = getButtonsContainer();
    return c && c->tableCellTouchBegan(touch, event);
}

bool KrTableViewCell::tableCellTouchEnded(engine::Touch* touch, engine::Event* event) {
    CellButtonContainer* c = getButtonsContainer();
    return c && c->tableCellTouchEnded(touch, event);
}

void KrTableViewCell::tableCellTouchCancelled(engine::Touch* touch, engine::Event* event) {
    if (CellButtonContainer* c = getButtonsContainer()) c->tableCellTouchCancelled(touch, event);
}

bool KrTableViewCell::isSelected() const {
    CellButtonContainer* c = getButtonsContainer();
    return c && c->isSelected();
}

void KrTableViewCell::draw(engine::Renderer& renderer, const engine::AffineTransform& transform) {
    // Names Node explicitly, so drawing does not go through TableViewCell's version.
    engine::Node::draw(renderer, transform);
}
