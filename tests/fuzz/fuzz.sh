#!/usr/bin/env bash
# Builds the loader fuzz targets with clang (libFuzzer + ASan + UBSan) and runs each for the given seconds.
# Usage: tests/fuzz/fuzz.sh [seconds-per-target]   (default 60). Crashes land in build/fuzz/artifacts/.
set -euo pipefail
seconds="${1:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$root/build/fuzz"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DBUBBLE_FUZZ=ON -DBUBBLE_TESTS=ON -DBUBBLE_BENCH=OFF -DBUBBLE_DESKTOP=OFF -DBUBBLE_SERVER=OFF \
  -DBUBBLE_ANDROID_JNI=OFF >/dev/null
targets=(zci image plist fnt skeleton answer)
ninja -C "$build" fuzz_seed_writer "${targets[@]/#/fuzz_}"

corpus="$build/corpus"
mkdir -p "$build/artifacts"
"$build/tests/fuzz/fuzz_seed_writer" "$corpus"
status=0
for t in "${targets[@]}"; do
  mkdir -p "$corpus/$t"
  echo "=== fuzz_$t for ${seconds}s"
  if ! "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 \
       -artifact_prefix="$build/artifacts/${t}-" -print_final_stats=1 "$corpus/$t" 2>"$build/fuzz_$t.log"; then
    echo "fuzz_$t FAILED (see $build/fuzz_$t.log)"
    status=1
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb|cov:" "$build/fuzz_$t.log" | tail -3 || true
done
exit $status
