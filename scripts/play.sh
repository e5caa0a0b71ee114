#!/usr/bin/env bash
# Builds the game and plays it: in a window where there is a display, headless otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUBBLE_TESTS=OFF -DBUBBLE_BENCH=OFF >/dev/null
cmake --build build/play -j "$(nproc)"
echo "The desktop program is not built yet."
