#pragma once

#include "Classes/Tools/Tool.h"

// A second chance: when the board is lost and the pet cannot rescue it, the board flashes away and five rows follow.
class ToolRevive : public Tool {
public:
    static ToolRevive* create(int count);
    void update(float dt) override;
    bool canRescueGameOver() override;

protected:
    explicit ToolRevive(int count) : Tool(TOOL_REVIVE, count) {}
};
