#!/usr/bin/env bash
# Builds the project twice (plain and with ASan+UBSan) and runs the whole test suite under both.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
jobs=$(nproc)

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
}

# Line tables only (-g1): enough for sanitizer and gdb backtraces, and much quicker to build and link.
flags=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O0 -g1")
run_suite build/test-debug "${flags[@]}" -DBUBBLE_BENCH=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build/test-asan "${flags[@]}" -DBUBBLE_SANITIZE=address,undefined -DBUBBLE_BENCH=OFF
