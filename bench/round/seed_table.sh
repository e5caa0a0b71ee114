#!/usr/bin/env bash
# The determinism table: a fixed set of seeded headless autoplay runs (seed, pet, rounds) whose results must not
# change when only speed or memory is worked on. Prints every round's line and each run's summary without the
# wall-clock figures; compare two builds with diff:
#
#   bench/round/seed_table.sh build/rel/platform/desktop/bubble > before.txt
#   ... change, rebuild ...
#   bench/round/seed_table.sh build/rel/platform/desktop/bubble | diff before.txt -
#
# Every run gets a fresh data directory, so the profile (level, coins) starts the same.
set -euo pipefail

bubble=${1:-build/rel/platform/desktop/bubble}
if [ ! -x "$bubble" ]; then
    echo "seed_table: no program at $bubble (build the bubble target first)" >&2
    exit 2
fi

# seed pet rounds
table=(
    "1 29 1"
    "7 30 3"
    "13 31 2"
    "21 32 5"
    "42 33 1"
    "99 34 8"
    "123 35 20"
    "2024 36 4"
    "31337 37 2"
    "65535 39 10"
)

work=$(mktemp -d /tmp/bubble_seed_table_XXXXXX)
trap 'rm -rf "$work"' EXIT

for row in "${table[@]}"; do
    read -r seed pet rounds <<<"$row"
    rm -rf "$work/data"
    if ! "$bubble" --headless --autoplay --rounds "$rounds" --seed "$seed" --pet "$pet" --data-dir "$work/data" \
        >"$work/out" 2>"$work/err"; then
        echo "seed_table: the run seed $seed pet $pet rounds $rounds failed:" >&2
        tail -5 "$work/err" >&2
        exit 1
    fi
    echo "# seed $seed pet $pet rounds $rounds"
    # Wall-clock figures differ from run to run; everything else must not.
    grep -E '^(round [0-9]+|summary):' "$work/out" | sed -E 's/,? wall [0-9.]+s//; s/, game\/wall [0-9]+$//'
done
