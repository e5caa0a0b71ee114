/*
 * Supplies the pictures and the POP_POWER bubble kind for a button booster; ButtonTool spends the
 * use after invokeTool returns.
 */
#include "Classes/Tools/ToolPowerPop.h"

#include "Classes/Board/PopType.h"

ToolPowerPop::ToolPowerPop(int n) : ButtonTool(TOOL_POWER_POP, n, "powerball_disable.png", "power_button_fire") {}

ToolPowerPop* ToolPowerPop::create(int n) {
    auto* tool = new ToolPowerPop(n);
    tool->setUp();
    tool->autorelease();
    return tool;
}

bool ToolPowerPop::invokeTool() {
    return replaceShooterWith(POP_POWER);
}
