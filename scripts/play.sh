#!/usr/bin/env bash
# Builds the game and plays it: in a window where there is a display, headless (a bounded run) otherwise.
# Starts the local game server for the session unless --server names another one. Extra arguments go to `bubble`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

build=build/play
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUBBLE_TESTS=OFF -DBUBBLE_BENCH=OFF >/dev/null
# `bubble` depends on `assets`, so this also generates the stand-in resources.
cmake --build "$build" -j "$(nproc)" --target bubble assets
if cmake --build "$build" --target help 2>/dev/null | grep -q 'bubble-server'; then
  cmake --build "$build" -j "$(nproc)" --target bubble-server
fi

data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/bubble"
server_given=0
screenshot=0
scene_given=0
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[i]}" in
    --server|--server=*) server_given=1 ;;
    --screenshot|--screenshot=*|--headless) screenshot=1 ;;
    --round|--autoplay|--board-dev|--showcase|--frames|--frames=*|--net-check) scene_given=1 ;;
    --data-dir) data_dir="${args[i+1]:-$data_dir}" ;;
    --data-dir=*) data_dir="${args[i]#--data-dir=}" ;;
  esac
done
mkdir -p "$data_dir"

server_pid=""
stop_server() {
  if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
}
trap stop_server EXIT INT TERM

server_bin="$build/server/bubble-server"
if [ "$server_given" -eq 0 ] && [ -x "$server_bin" ]; then
  "$server_bin" --db "$data_dir/server.db" --port 48083 --stats-port 8888 --demo >"$data_dir/server.log" 2>&1 &
  server_pid=$!
  # Ready once it has printed its "listening on" line (at most 5 s), so the first batch finds it.
  for _ in $(seq 50); do grep -q '^listening on' "$data_dir/server.log" 2>/dev/null && break; sleep 0.1; done
  echo "Local game server started on 127.0.0.1:48083 (log: $data_dir/server.log)."
  echo "To check the connection (register, log in, print the profile): scripts/play.sh --net-check"
elif [ "$server_given" -eq 0 ]; then
  echo "No local game server built; the game plays offline."
fi

bubble="$build/platform/desktop/bubble"
if [ "$screenshot" -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): running headless."
  echo "For a picture without a display: $bubble --screenshot shot.png --frames 120"
  if [ "$scene_given" -eq 0 ] && "$bubble" --help | grep -q -- '--autoplay'; then
    # A whole round played by the autoplay player, shown as text.
    echo "The autoplay player plays one round (seeded; --seed S picks another)."
    # Against the local server when this script started one, so the round's results are uploaded there.
    local_server=()
    [ -n "$server_pid" ] && local_server=(--server http://127.0.0.1:48083)
    "$bubble" --headless --autoplay --rounds 1 --data-dir "$data_dir" "${local_server[@]}" "$@"
  elif [ "$scene_given" -eq 0 ]; then
    echo "A bounded run: 600 frames, 10 s of game time."
    "$bubble" --headless --frames 600 --data-dir "$data_dir" "$@"
  else
    "$bubble" --headless --data-dir "$data_dir" "$@"
  fi
else
  "$bubble" --data-dir "$data_dir" "$@"
fi
