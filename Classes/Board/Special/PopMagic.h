#pragma once

#include "Classes/Board/Pop.h"

// The magic bubble (kind 13): it paints the bubbles around the one it hit in that bubble's colour, takes the
// colour itself and bursts with the group.
class PopMagic : public Pop {
public:
    PopMagic(int row, int col) : Pop(POP_MAGIC, row, col) {}

    void popDispose() override;
    void doErasion() override;
};
