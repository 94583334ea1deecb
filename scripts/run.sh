#!/usr/bin/env bash
# Set-up, build, then start the tool under Wine in a private prefix. With a DISPLAY it opens there;
# without one it runs under Xvfb, saves a screenshot of the window and prints where.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export BUILD_DIR=${BUILD_DIR:-$root/build}
"$root/scripts/build.sh" >/dev/null

export WINEPREFIX=${WINEPREFIX:-$BUILD_DIR/run-prefix}
exe=$BUILD_DIR/app/Quillon.exe

# Started inside the harness, so the prefix exists before the sample files go into its Windows folder.
launch() {
    local windows=$WINEPREFIX/drive_c/windows
    for f in AdvSch99SE.ini ADVPCB99SE.ini; do
        [ -f "$windows/$f" ] || cp "$root/resources/sample/$f" "$windows/$f"
    done
    if [ -n "${QUILLON_USE_DISPLAY:-}" ]; then
        wine "$exe" </dev/null
        return
    fi
    wine "$exe" </dev/null >/dev/null 2>&1 &
    local shot=$BUILD_DIR/quillon-screenshot.png
    for _ in $(seq 600); do
        xwininfo -root -tree 2>/dev/null | grep -q '"Quillon v' && break
        sleep 0.1
    done
    sleep 1
    # Just the window: its place and size as the X server has them.
    local geometry
    geometry=$(xwininfo -name "Quillon v2.5" 2>/dev/null |
        awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width/ {w=$NF} /Height/ {h=$NF}
             END {if (w) printf "%dx%d+%d+%d", w, h, x, y}')
    import -window root ${geometry:+-crop "$geometry"} "$shot"
    echo "The tool ran under Xvfb (no DISPLAY); screenshot: $shot"
}
export -f launch
export root exe

if [ -n "${DISPLAY:-}" ]; then
    QUILLON_USE_DISPLAY=1 exec "$root/scripts/wine-env.sh" bash -c launch
fi
exec "$root/scripts/wine-env.sh" bash -c launch
