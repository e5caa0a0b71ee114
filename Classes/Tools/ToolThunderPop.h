#pragma once

#include "Classes/Tools/ButtonTool.h"

// Button booster: the shooter's plain bubble becomes a thunder bubble.
class ToolThunderPop : public ButtonTool {
public:
    static ToolThunderPop* create(int count);
    bool invokeTool() override;

protected:
    explicit ToolThunderPop(int count);
};
