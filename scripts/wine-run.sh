#!/usr/bin/env bash
# Runs one Windows program under Wine for ctest and the build (their CMAKE_CROSSCOMPILING_EMULATOR).
# Wine may start background processes (the desktop, services) that inherit the descriptors of the
# program; pointed at ctest's pipe they would keep it open and the test would never end. So the
# program writes into a file, which is then copied out.
out=$(mktemp "${TMPDIR:-/tmp}/wine-run.XXXXXX")
trap 'rm -f "$out"' EXIT
wine "$@" </dev/null >"$out" 2>&1
rc=$?
cat "$out"
exit $rc
