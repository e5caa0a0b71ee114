#pragma once

// Prices and limits of the round.
struct GameConstants {
    // What a revival costs: coins when the player has them, else diamonds.
    static constexpr int REVIVAL_COST_GOLD = 1500;
    static constexpr int REVIVAL_COST_CRYSTAL = 3;
};
