#pragma once

#include "Classes/Tools/Tool.h"

// Lengthens the round's aim line from 260 to 800 for the whole round (it spends its use when made).
class ToolLongAimLine : public Tool {
public:
    static constexpr float LONG_LENGTH = 800.0f;

    static ToolLongAimLine* create(int count);

protected:
    explicit ToolLongAimLine(int count);
};
