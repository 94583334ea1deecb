#!/usr/bin/env bash
# The benchmark under Wine (run by hand; prints its tables): start-up against the bare and the GDI+ floor
# and by phase, list load and remove, idle CPU, resident memory, animation pace, package load.
#   usage: scripts/bench.sh [startup|phases|package|animations|lists|idle]...   (none: all)
#   QUILLON_COMPARE_EXE=/path/a/Quillon.exe[:/path/b/Quillon.exe...] adds other builds to the start-up rounds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export BUILD_DIR=${BUILD_DIR:-$root/build}
"$root/scripts/build.sh" >/dev/null
cmake --build "$BUILD_DIR" --target library_benchmark list_actions_benchmark -- --no-print-directory >/dev/null
cd "$BUILD_DIR"
# The running program's list actions belong to the lists part.
actions=0
[ $# -eq 0 ] && actions=1
for part in "$@"; do [ "$part" = lists ] && actions=1; done
exec "$root/scripts/wine-env.sh" bash -c '"$0" tests/bench/library_benchmark.exe "${@:2}" && { [ "$1" = 0 ] || "$0" tests/bench/list_actions_benchmark.exe; }' \
    "$root/scripts/wine-run.sh" "$actions" "$@"
