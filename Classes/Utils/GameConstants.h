#pragma once

#include "engine/base/Geometry.h"

// Prices, limits, layers and timings the round, its overlays and the menus' lists share.
class GameConstants {
public:
    // The round's drawing order.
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

    // The fever fireworks' colours.
    static constexpr int RAINBOW_COLOR_COUNT = 7;
    static constexpr engine::Color3B COLORS_OF_RAINBOW[RAINBOW_COLOR_COUNT] = {
        {255, 112, 112}, {255, 165, 0}, {255, 255, 129}, {76, 255, 76}, {52, 238, 255}, {142, 142, 255}, {255, 124, 251}};

    // What a revival costs: coins when the player has them, else diamonds.
    static constexpr int REVIVAL_COST_GOLD = 1500;
    static constexpr int REVIVAL_COST_CRYSTAL = 3;

    // Where a list row starts its fly-in, beside the view (design units; negative from the left).
    static constexpr float VERTICAL_BUTTON_INITIAL_OFFSET_X = 800.0f;
    // The delay between the fly-ins of consecutive rows (seconds).
    static constexpr float VERTICAL_BUTTON_FLY_IN_INTERVAL = 0.02f;
};
