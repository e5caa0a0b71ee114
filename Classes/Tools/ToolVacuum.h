#pragma once

#include "Classes/Tools/ButtonTool.h"

// Button booster: a spinning vacuum sucks in every bubble of the board; five rows follow.
class ToolVacuum : public ButtonTool {
public:
    static constexpr int ZORDER_VACUUM = 10;

    static ToolVacuum* create(int count);
    ~ToolVacuum() override;
    bool invokeTool() override;
    void invokeToolDone();

    engine::Sprite* getVacuum() const { return vacuum; }

protected:
    explicit ToolVacuum(int count);

private:
    engine::Sprite* vacuum = nullptr;
};
