#!/usr/bin/env bash
# Set-up, build, then the whole test suite under Wine and Xvfb. Exits non-zero when anything fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export BUILD_DIR=${BUILD_DIR:-$root/build}
"$root/scripts/build.sh"
cd "$BUILD_DIR"
exec "$root/scripts/wine-env.sh" bash -c '
    wine regedit /S "$(winepath -w "$0/scripts/test-windows.reg")" </dev/null >/dev/null 2>&1
    exec ctest --output-on-failure --timeout 300 -j "$(nproc)" "${@:1}"' "$root" "$@"
