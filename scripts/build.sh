#!/usr/bin/env bash
# Installs what is missing (scripts/setup.sh), then configures and builds everything into
# ${BUILD_DIR:-build}. Stops with one line when the cross compiler cannot be found, leaving no
# half-configured folder behind.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
toolchain=$root/cmake/toolchain-mingw32.cmake
"$root/scripts/setup.sh"

# The compilers the toolchain file names, looked for the way CMake will look for them.
for compiler in $(sed -n 's/^set(CMAKE_\(C\|CXX\|RC\)_COMPILER \([^ )]*\))$/\2/p' "$toolchain"); do
    if ! command -v "$compiler" >/dev/null; then
        echo "build: $compiler is not on PATH; scripts/setup.sh installs it (Debian 12, as root)" >&2
        exit 1
    fi
done

# A cache without the generated Makefile is what a failed first configure leaves (empty flags that a
# later configure would keep): start that folder afresh.
if [ -f "$build/CMakeCache.txt" ] && [ ! -f "$build/Makefile" ]; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
fresh=0
[ -f "$build/CMakeCache.txt" ] || fresh=1
existed=0
[ -d "$build" ] && existed=1

# Configured every time: folders are picked up by existence, which only a configure run sees.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" >"$log" 2>&1; then
    cat "$log" >&2
    if ((fresh)); then
        if ((existed)); then rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"; else rm -rf "$build"; fi
    fi
    echo "build: configuring $build failed (above)" >&2
    exit 1
fi
cmake --build "$build" -j "$(nproc)" -- --no-print-directory
