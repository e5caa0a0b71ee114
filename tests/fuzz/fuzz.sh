#!/usr/bin/env bash
# Builds every fuzz target with clang (libFuzzer + ASan + UBSan) and runs each for the given seconds, starting
# from a copy of its committed corpus (tests/fuzz/corpus/<target>; the copy grows, the repository does not).
# Usage: tests/fuzz/fuzz.sh [seconds-per-target] [target...]   (default 60, all targets). Crashes land in
# build/fuzz/artifacts/; add a crashing input to the committed corpus once it is fixed, so CI replays it.
set -euo pipefail
seconds="${1:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$root/build/fuzz"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DBUBBLE_FUZZ=ON -DBUBBLE_TESTS=ON -DBUBBLE_BENCH=OFF -DBUBBLE_DESKTOP=OFF -DBUBBLE_SERVER=ON \
  -DBUBBLE_ANDROID_JNI=OFF >/dev/null
shift || true
if [ $# -gt 0 ]; then targets=("$@"); else
  targets=($(ls "$root/tests/fuzz/corpus"))
fi
ninja -C "$build" "${targets[@]/#/fuzz_}"

corpus="$build/corpus"
mkdir -p "$build/artifacts"
status=0
for t in "${targets[@]}"; do
  mkdir -p "$corpus/$t"
  cp -n "$root/tests/fuzz/corpus/$t/"* "$corpus/$t/"
  echo "=== fuzz_$t for ${seconds}s"
  if ! "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 \
       -artifact_prefix="$build/artifacts/${t}-" -print_final_stats=1 "$corpus/$t" 2>"$build/fuzz_$t.log"; then
    echo "fuzz_$t FAILED (see $build/fuzz_$t.log)"
    status=1
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb|cov:" "$build/fuzz_$t.log" | tail -3 || true
done
exit $status
