#pragma once

#include "Classes/Board/Pop.h"

// The thunder bubble (kind 15): every bubble of the colour it hit turns to thunder, lightning runs over the rows
// between them, the struck colour bursts and everything else below the top struck row falls.
class PopThunder : public Pop {
public:
    PopThunder(int row, int col) : Pop(POP_THUNDER, row, col) {}

    void doErasion() override;
    void actionDisapear() override;
};
