#pragma once

#include "Classes/Tools/Tool.h"

// Doubles the round's coins once per use when the round is over.
class ToolGoldBonus : public Tool {
public:
    static ToolGoldBonus* create(int count);
    void update(float dt) override;

protected:
    explicit ToolGoldBonus(int count) : Tool(TOOL_GOLD_BONUS, count) {}
};
