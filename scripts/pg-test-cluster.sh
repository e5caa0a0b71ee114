#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the tests and benchmarks: `start DIR` creates it in DIR (initdb, trust
# authentication, a Unix socket in DIR, no TCP port) and writes DIR/url, the connection string of its
# "postgres" database; `stop DIR` stops it and removes DIR. Run as root, the cluster belongs to an
# unprivileged user (nobody). Without PostgreSQL's server binaries, `start` writes DIR/skip (the reason) and
# exits 0, so the tests that need the cluster report a skip.
set -euo pipefail

action=${1:-}
dir=${2:-}
if [ -z "$action" ] || [ -z "$dir" ]; then
  echo "usage: $0 start|stop DIR" >&2
  exit 2
fi

find_bindir() {
  local d
  if command -v pg_config >/dev/null 2>&1; then
    d=$(pg_config --bindir 2>/dev/null || true)
    [ -x "$d/initdb" ] && [ -x "$d/pg_ctl" ] && { echo "$d"; return; }
  fi
  for d in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
    [ -x "$d/initdb" ] && [ -x "$d/pg_ctl" ] && { echo "$d"; return; }
  done
  return 0
}

# Runs a command as the cluster's owner: the caller, or nobody when the caller is root.
as_owner() {
  if [ "$(id -u)" -ne 0 ]; then
    "$@"
  elif command -v setpriv >/dev/null 2>&1; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
  else
    runuser -u nobody -- "$@"
  fi
}

bindir=$(find_bindir)

stop_cluster() {
  if [ -n "$bindir" ] && [ -f "$dir/data/postmaster.pid" ]; then
    as_owner "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
}

case "$action" in
  start)
    stop_cluster
    mkdir -p "$dir"
    if [ -z "$bindir" ]; then
      echo "PostgreSQL server binaries not found (install postgresql, or run scripts/test.sh)" | tee "$dir/skip"
      exit 0
    fi
    chmod 0755 "$dir"
    [ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$dir"
    as_owner "$bindir/initdb" -D "$dir/data" -U bubble --auth=trust -E UTF8 --no-sync >"$dir/initdb.log" 2>&1 || {
      cat "$dir/initdb.log" >&2
      exit 1
    }
    # Test data is thrown away: no syncing; enough connections for tests run side by side.
    as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-k $dir -c listen_addresses= -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=400" \
      start >/dev/null || {
      cat "$dir/server.log" >&2
      exit 1
    }
    echo "postgresql:///postgres?host=$dir&user=bubble" >"$dir/url"
    echo "PostgreSQL test cluster running in $dir"
    ;;
  stop)
    stop_cluster
    ;;
  *)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
