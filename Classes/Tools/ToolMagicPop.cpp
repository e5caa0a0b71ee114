/*
 * Builds the button booster that asks for a POP_MAGIC shooter bubble, leaving taps, counting and
 * the button's look to ButtonTool.
 */
#include "Classes/Tools/ToolMagicPop.h"

#include "Classes/Board/PopType.h"

ToolMagicPop::ToolMagicPop(int n) : ButtonTool(TOOL_MAGIC_POP, n, "magic_disable.png", "magic_button_fire") {}

ToolMagicPop* ToolMagicPop::create(int n) {
    auto* tool = new ToolMagicPop(n);
    tool->setUp();
    tool->autorelease();
    return tool;
}

bool ToolMagicPop::invokeTool() {
    return replaceShooterWith(POP_MAGIC);
}
