#pragma once

#include <cstdint>

#include "engine/menu/MenuItemSprite.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

// The content of one list row: its pictures and buttons as children. The list view hands it the row's touches: a
// touch presses the button under it, a release activates it, a cancel (a drag) releases it without acting.
// Only menu items are buttons; the pictures of the row never catch a touch.
class CellButtonContainer : public engine::MenuItemSprite {
public:
    static CellButtonContainer* create();
    ~CellButtonContainer() override;
    bool init() override;

    // False when no enabled, visible button is under the touch; otherwise presses it.
    virtual bool tableCellTouchBegan(engine::Touch* touch, engine::Event* event);
    // Forgets the pressed button, then activates the enabled, visible button under the touch (false when none).
    virtual bool tableCellTouchEnded(engine::Touch* touch, engine::Event* event);
    // Shows the pressed button unpressed again and forgets it.
    virtual void tableCellTouchCancelled(engine::Touch* touch, engine::Event* event);

    // A button is being pressed.
    bool isSelected() const override { return selectedButton != nullptr; }
    engine::MenuItem* getSelectedButton() const { return selectedButton; }
    uint8_t getOpacity() const { return opacity; }
    // Stores the opacity and gives it to every child (the fly-in fades whole rows).
    void setOpacity(uint8_t o) override;

    // The last added visible menu item under the touch, or null.
    engine::MenuItem* buttonForTouch(engine::Touch* touch) const;

protected:
    CellButtonContainer() = default;

private:
    void setSelectedButton(engine::MenuItem* button);

    engine::MenuItem* selectedButton = nullptr;  // retained
    uint8_t opacity = 255;
};
