#pragma once

// Constants the game's screens share.
class GameConstants {
public:
    // Where a list row starts its fly-in, beside the view (design units; negative from the left).
    static constexpr float VERTICAL_BUTTON_INITIAL_OFFSET_X = 800.0f;
    // The delay between the fly-ins of consecutive rows (seconds).
    static constexpr float VERTICAL_BUTTON_FLY_IN_INTERVAL = 0.02f;
};
