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
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[i]}" in
    --server|--server=*) server_given=1 ;;
    --screenshot|--screenshot=*|--headless) screenshot=1 ;;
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
  "$server_bin" --db "$data_dir/server.db" --port 48083 --stats-port 8888 >"$data_dir/server.log" 2>&1 &
  server_pid=$!
  echo "Local game server started on 127.0.0.1:48083 (log: $data_dir/server.log)."
elif [ "$server_given" -eq 0 ]; then
  echo "No local game server built; the game plays offline."
fi

bubble="$build/platform/desktop/bubble"
if [ "$screenshot" -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): running headless for a bounded run (600 frames, 10 s of game time, unless --frames says otherwise)."
  echo "For a picture without a display: $bubble --screenshot shot.png --frames 120"
  "$bubble" --headless --frames 600 --data-dir "$data_dir" "$@"
else
  "$bubble" --data-dir "$data_dir" "$@"
fi
