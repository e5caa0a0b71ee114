#!/usr/bin/env bash
# Builds the project with ASan+UBSan and runs the whole test suite under it (leaks included); the benchmarks are
# built too, so they keep compiling. One small plain build runs what a sanitizer runtime hides: the crash
# reporter's own handling of fatal signals. (One sanitized build instead of a plain and a sanitized one keeps a
# run on two cores well inside half an hour.)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
jobs=$(nproc)

# Line tables only (-g1): enough for sanitizer and gdb backtraces, and much quicker to build and link.
flags=(-G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O0 -g1")

cmake -S . -B build/test-asan "${flags[@]}" -DBUBBLE_SANITIZE=address,undefined -DBUBBLE_BENCH=ON
cmake --build build/test-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/test-asan --output-on-failure -j "$jobs" --timeout 600

cmake -S . -B build/test-plain "${flags[@]}" -DBUBBLE_BENCH=OFF -DBUBBLE_DESKTOP=OFF -DBUBBLE_SERVER=OFF \
  -DBUBBLE_ANDROID_JNI=OFF
cmake --build build/test-plain -j "$jobs" --target engine_tests
build/test-plain/tests/engine/engine_tests --gtest_filter='CrashReporter*' --gtest_brief=1
