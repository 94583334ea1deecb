#!/usr/bin/env bash
# Runs one Windows program under Wine for ctest and the build (their CMAKE_CROSSCOMPILING_EMULATOR).
# Wine may start background processes (the desktop, services) that inherit the descriptors of the
# program; pointed at ctest's pipe they would keep it open and the test would never end. So the
# program writes into a file, which is then copied out.
out=$(mktemp "${TMPDIR:-/tmp}/wine-run.XXXXXX")
trap 'rm -f "$out"' EXIT
wine "$@" </dev/null >"$out" 2>&1
rc=$?
# 139 is the Unix loader itself killed by SIGSEGV (seen once in many runs under load, after every case
# had passed); a crash of the program inside Wine ends with its own exception code instead. Run once
# more, saying so, rather than fail the suite on Wine's fault.
if [ "$rc" -eq 139 ]; then
    cat "$out"
    echo "wine-run: the wine loader crashed (SIGSEGV); running the program once more" >&2
    wine "$@" </dev/null >"$out" 2>&1
    rc=$?
fi
cat "$out"
exit $rc
