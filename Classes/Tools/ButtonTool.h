#pragma once

#include <string>

#include "Classes/Tools/Tool.h"

namespace engine {
class LabelAtlas;
class Sprite;
}

// A booster with a button at the bottom of the round: a tap (or the round's automatic use) arms its effect.
class ButtonTool : public Tool {
public:
    // Left-bottom corners of the four button slots in the 614-wide frame (recomputed for the window width).
    static engine::Point BTN_POSITIONS[BUTTON_SLOT_COUNT];

    ~ButtonTool() override;

    void update(float dt) override;
    bool touch(engine::Point point) override;
    bool autoTouch(engine::Point point) override;
    // Arms the booster's effect; false when it cannot act now.
    virtual bool invokeTool() = 0;

    void showTool();
    void addNumPanel();
    void enableTool();
    void disableTool();

    engine::Sprite* getButton() const { return button; }
    bool getIsEnabled() const { return enabled; }
    // The slot the button took, or -1 (no button).
    int getSlot() const { return slot; }

protected:
    ButtonTool(Tool_type type, int count, const char* disabledFrame, const char* enabledAnimation);
    // Shows the button when there are uses (called by the subclasses once they are complete).
    void setUp();
    // The plain shooter bubble becomes the special bubble `kind`; false unless the board can swap now.
    static bool replaceShooterWith(int kind);

    engine::Sprite* button = nullptr;
    engine::Sprite* numPanel = nullptr;
    engine::LabelAtlas* numLabel = nullptr;
    std::string disabledFrame;
    std::string enabledAnimation;
    bool enabled = false;
    int slot = -1;

private:
    void useOne();
};
