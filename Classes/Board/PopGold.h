#pragma once

#include "Classes/Board/Pop.h"

// The coin bubble: it spins, never matches a colour and pays a coin when it falls, also when a blast hits it.
class PopGold : public Pop {
public:
    static constexpr int COIN_SPIN_TAG = 3;

    PopGold(int row, int col) : Pop(POP_GOLD, row, col) {}

    void actionDisapear() override;
    void show() override;
};
