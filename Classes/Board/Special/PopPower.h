#pragma once

#include <vector>

#include "Classes/Board/Pop.h"

// The power bubble (kind 14): it never lands; it flies through the board, bouncing off the walls at most twice,
// bursts every bubble it passes and leaves through the top.
class PopPower : public Pop {
public:
    static constexpr float POWER_EFFECT_DISTANCE = 58.0f;
    static constexpr int POWER_MAX_REBOUNCE_TIMES = 2;
    static constexpr int POWER_POP_VELOCITY = 1500;
    static constexpr float UPDATE_INTERVAL = 1.0f / 60.0f;

    PopPower(int row, int col) : Pop(POP_POWER, row, col) {}

    // The flight's corner points from start towards target: start first, at most three segments.
    static std::vector<engine::Point> flightPath(engine::Point start, engine::Point target, float halfWidth);

    void throwUp(engine::Point target) override;
    void update(float dt);
    void throwUpDone();
};
