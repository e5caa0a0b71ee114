#pragma once

// Prices, limits and layers the round and the screens around it share.
struct GameConstants {
    // What a revival costs: coins when the player has them, else diamonds.
    static constexpr int REVIVAL_COST_GOLD = 1500;
    static constexpr int REVIVAL_COST_CRYSTAL = 3;
    static constexpr int ZORDER_BACKGROUND = 0;
    static constexpr int ZORDER_PET = 10;
    static constexpr int ZORDER_POP = 11;
    static constexpr int ZORDER_TOOL = 12;
    static constexpr int ZORDER_TIPS = 13;
    static constexpr int ZORDER_OCCLUDER = 100;
    static constexpr int MIN_CLOUD_HEIGHT = 300;
    // Counted normal rounds that earn the gold-rush invitation.
    static constexpr int GOLD_RUSH_LIMIT = 20;
    // Seconds on the gold-rush round's countdown.
    static constexpr int GOLD_RUSH_SECONDS = 30;
};
