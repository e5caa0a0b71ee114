#pragma once

#include "Classes/Tools/Tool.h"

// Adds 20 percent of the score once per use when the round is over.
class ToolScoreBonus : public Tool {
public:
    static ToolScoreBonus* create(int count);
    void update(float dt) override;

protected:
    explicit ToolScoreBonus(int count) : Tool(TOOL_SCORE_BONUS, count) {}
};
