#!/usr/bin/env bash
# Peak resident memory of headless autoplay runs of 1, 3, 6 and 12 rounds (median of three runs each). Memory that
# a round leaves behind shows as a peak that keeps rising with the number of rounds; a sound build levels off after
# the second round (the next round is built while the last one is still showing).
#
#   bench/round/round_memory.sh [path/to/bubble] [rounds...]
#
# Needs GNU time (/usr/bin/time, Debian package "time"). Use a Release build.
set -euo pipefail

bubble=${1:-build/rel/platform/desktop/bubble}
shift || true
rounds=("$@")
[ ${#rounds[@]} -gt 0 ] || rounds=(1 3 6 12)

if [ ! -x "$bubble" ]; then
    echo "round_memory: no program at $bubble (build the bubble target first)" >&2
    exit 2
fi
if [ ! -x /usr/bin/time ]; then
    echo "round_memory: /usr/bin/time is missing (apt-get install time)" >&2
    exit 2
fi

work=$(mktemp -d /tmp/bubble_round_memory_XXXXXX)
trap 'rm -rf "$work"' EXIT

printf "%-8s %14s   %s\n" rounds "peak RSS (KB)" "runs"
for n in "${rounds[@]}"; do
    runs=()
    for _ in 1 2 3; do
        rm -rf "$work/data"
        if ! /usr/bin/time -f "%M" -o "$work/rss" "$bubble" --headless --autoplay --rounds "$n" --seed 1 \
            --data-dir "$work/data" >"$work/out" 2>"$work/err"; then
            echo "round_memory: the run of $n rounds failed:" >&2
            tail -5 "$work/err" >&2
            exit 1
        fi
        runs+=("$(tail -1 "$work/rss")")
    done
    median=$(printf "%s\n" "${runs[@]}" | sort -n | sed -n 2p)
    printf "%-8s %14s   %s\n" "$n" "$median" "${runs[*]}"
done
