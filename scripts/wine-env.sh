#!/usr/bin/env bash
# The Wine harness: runs one command with a booted private prefix, a persistent wineserver and an Xvfb
# display with a window manager (openbox), then stops them.   usage: scripts/wine-env.sh COMMAND [ARGS...]
#
# Wine's background processes inherit the file descriptors of whatever starts them; started from inside
# ctest or a $(...) they hold its pipe open and the run never ends. So the prefix is booted and the
# server started here, with every descriptor pointed away from any pipe, before COMMAND runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

export WINEPREFIX=${WINEPREFIX:-$build/wineprefix}
export WINEARCH=win32
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
export WINEDEBUG=${WINEDEBUG:--all}
# No crash debugger (it waits forever), and no Mono/Gecko installer prompts while booting.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-winedbg.exe=d;mscoree=d;mshtml=d}

log=$build/wine-harness.log
mkdir -p "$build"
: >"$log"

xvfb_pid=
wm_pid=
cleanup() {
    wineserver -k </dev/null >>"$log" 2>&1 || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# A display: the caller's when it has one and asks for it, else a private Xvfb on a free number.
if [ -z "${QUILLON_USE_DISPLAY:-}" ] || [ -z "${DISPLAY:-}" ]; then
    for n in $(seq 90 250); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp </dev/null >>"$log" 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 100); do
            [ -e "/tmp/.X11-unix/X$n" ] && break
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.05
        done
        if [ -e "/tmp/.X11-unix/X$n" ]; then
            export DISPLAY=":$n"
            break
        fi
        xvfb_pid=
    done
    [ -n "$xvfb_pid" ] || { echo "wine-env: could not start Xvfb" >&2; exit 1; }

    # Every desktop has a window manager, and focus and activation are real only with one: without it
    # X focus follows the pointer and Wine waits about 2 s for each hidden window. Its descriptors point
    # away from any pipe, like the server's, so it cannot hold ctest's output open.
    openbox --sm-disable </dev/null >>"$log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 600); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        kill -0 "$wm_pid" 2>/dev/null || break
        sleep 0.05
    done
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
        { echo "wine-env: the window manager (openbox) did not start" >&2; exit 1; }
fi

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wine-env: creating the Wine prefix $WINEPREFIX (once)" >&2
    wineboot -i </dev/null >>"$log" 2>&1
fi
wineserver -p </dev/null >>"$log" 2>&1 || true
# Start the prefix's services here too: a prefix booted by an earlier run has none running, and the first
# test would start them with ctest's pipe as their output.
wineboot </dev/null >>"$log" 2>&1 || true

# One window before anything is timed: a new prefix builds its font caches then (many seconds), and
# the desktop process starts here rather than inside a test, whose pipe it would inherit.
if [ -f "$build/tests/support/warm_up.exe" ]; then
    wine "$build/tests/support/warm_up.exe" </dev/null >>"$log" 2>&1 || true
fi

"$@"
