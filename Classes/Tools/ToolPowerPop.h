#pragma once

#include "Classes/Tools/ButtonTool.h"

// Button booster: the shooter's plain bubble becomes a power bubble.
class ToolPowerPop : public ButtonTool {
public:
    static ToolPowerPop* create(int count);
    bool invokeTool() override;

protected:
    explicit ToolPowerPop(int count);
};
