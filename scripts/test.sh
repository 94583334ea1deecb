#!/usr/bin/env bash
# Set-up, build, then the whole test suite under Wine and Xvfb. Exits non-zero when anything fails.
# After the suite it lists every program that scripts/wine-run.sh ran a second time (a Wine crash).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export BUILD_DIR=${BUILD_DIR:-$root/build}
"$root/scripts/build.sh"
cd "$BUILD_DIR"
export QUILLON_RETRY_LOG=$BUILD_DIR/wine-retries.log
: >"$QUILLON_RETRY_LOG"
status=0
# One test program at a time: they share one display under a window manager, where a window one program
# shows takes the activation, the keyboard and the pointer's hover from another's (seen: a hot look and
# a focus frame lost to a message box of a test beside them).
"$root/scripts/wine-env.sh" bash -c '
    wine regedit /S "$(winepath -w "$0/scripts/test-windows.reg")" </dev/null >/dev/null 2>&1
    exec ctest --output-on-failure --timeout 300 "${@:1}"' "$root" "$@" || status=$?
if [ -s "$QUILLON_RETRY_LOG" ]; then
    echo "test.sh: $(wc -l <"$QUILLON_RETRY_LOG") program(s) were run a second time after a Wine crash:"
    cat "$QUILLON_RETRY_LOG"
else
    echo "test.sh: no program was run a second time"
fi
exit $status
