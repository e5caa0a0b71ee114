#pragma once

#include "engine/ui/TableViewCell.h"

class CellButtonContainer;

namespace engine {
class Event;
class Touch;
}  // namespace engine

// A row of a list view; its first child is the row's button container, which gets the row's touches.
class KrTableViewCell : public engine::TableViewCell {
public:
    static KrTableViewCell* create();

    virtual bool tableCellTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual bool tableCellTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void tableCellTouchCancelled(engine::Touch* touch, engine::Event* event);

    // The first child when it is a button container, else null.
    CellButtonContainer* getButtonsContainer() const;
    // Whether a button of the row is pressed.
    bool isSelected() const;
    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override;

protected:
    KrTableViewCell() = default;
};
