#!/usr/bin/env bash
# Fuzzes the engine's file loaders for [seconds] per target (default 60); see tests/fuzz/fuzz.sh.
exec "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../tests/fuzz/fuzz.sh" "$@"
