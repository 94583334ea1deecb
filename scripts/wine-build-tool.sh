#!/usr/bin/env bash
# Runs a build-time tool (a Windows console program) under Wine from inside the build, where the test
# harness is not running: the prefix and settings of scripts/wine-env.sh, the prefix booted here when
# the build comes first, every descriptor of Wine's background processes kept away from make's pipes.
#   usage: scripts/wine-build-tool.sh BUILD_DIR EMULATOR PROGRAM [ARGS...]
set -euo pipefail
build=$1
shift

export WINEPREFIX=${WINEPREFIX:-$build/wineprefix}
export WINEARCH=win32
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-winedbg.exe=d;mscoree=d;mshtml=d}

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$build"
    wineboot -i </dev/null >>"$build/wine-build-tool.log" 2>&1
fi
exec "$@"
