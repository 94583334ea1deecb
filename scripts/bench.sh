#!/usr/bin/env bash
# The list and start-up benchmark under Wine (run by hand; prints a table).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export BUILD_DIR=${BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
"$root/scripts/build.sh" >/dev/null
cmake --build "$BUILD_DIR" --target library_benchmark list_actions_benchmark -- --no-print-directory >/dev/null
cd "$BUILD_DIR"
exec "$root/scripts/wine-env.sh" bash -c '"$0" tests/bench/library_benchmark.exe && "$0" tests/bench/list_actions_benchmark.exe' \
    "$root/scripts/wine-run.sh"
