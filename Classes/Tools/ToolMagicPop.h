#pragma once

#include "Classes/Tools/ButtonTool.h"

// Button booster: the shooter's plain bubble becomes a magic bubble.
class ToolMagicPop : public ButtonTool {
public:
    static ToolMagicPop* create(int count);
    bool invokeTool() override;

protected:
    explicit ToolMagicPop(int count);
};
