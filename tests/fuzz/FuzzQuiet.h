#pragma once

#include "engine/platform/Log.h"

// Loaders log one line per rejected input; millions of lines would drown the fuzzer's own output.
inline void fuzzSilenceLog() {
    static bool done = [] {
        engine::setLogToStderr(false);
        return true;
    }();
    (void)done;
}
