#pragma once

#include "engine/platform/Log.h"

// The board's trace lines (shot search, searches). They can be switched off where they would dominate the cost,
// as in benchmarks and long headless replays.
struct BoardLog {
    static bool enabled;
};

#define BOARD_LOG(...) \
    do { if (BoardLog::enabled) ::engine::log(__VA_ARGS__); } while (0)
