/*
 * Makes a button booster whose effect is a POP_THUNDER shooter bubble; a refused swap makes
 * invokeTool return false to ButtonTool.
 */
#include "Classes/Tools/ToolThunderPop.h"

#include "Classes/Board/PopType.h"

ToolThunderPop::ToolThunderPop(int n) : ButtonTool(TOOL_THUNDER_POP, n, "thunder_disable.png", "thunder_button_fire") {}

ToolThunderPop* ToolThunderPop::create(int n) {
    auto* tool = new ToolThunderPop(n);
    tool->setUp();
    tool->autorelease();
    return tool;
}

bool ToolThunderPop::invokeTool() {
    return replaceShooterWith(POP_THUNDER);
}
