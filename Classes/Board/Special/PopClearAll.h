#pragma once

#include "Classes/Board/Special/PopBomb.h"

// The pet's clear-all bubble (kind 18): wherever it lands, the whole board turns to eggs and flashes away.
class PopClearAll : public PopBomb {
public:
    PopClearAll(int row, int col) : PopBomb(POP_CLEAR_ALL, row, col) {}

    void popDispose() override;
    void doErasion() override;
    void actionDisapear() override;
};
