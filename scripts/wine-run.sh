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
# had passed); a crash of the program inside Wine ends with its own exception code instead, and is
# never run again. The program runs once more rather than fail the suite on Wine's fault, unless the
# first run reported a failing case (a second run must not replace a failure), and says so on its
# output and in QUILLON_RETRY_LOG (scripts/test.sh lists those runs after the suite), so a retry is
# never silent. QUILLON_NO_RETRY=1 turns the retry off.
if [ "$rc" -eq 139 ] && [ -z "${QUILLON_NO_RETRY:-}" ] && ! grep -q '^\[  FAILED  \]' "$out"; then
    cat "$out"
    note="wine-run: RETRIED: the wine loader crashed (SIGSEGV, exit 139) running $*; running it once more"
    echo "$note"
    [ -n "${QUILLON_RETRY_LOG:-}" ] && echo "$note" >>"$QUILLON_RETRY_LOG"
    wine "$@" </dev/null >"$out" 2>&1
    rc=$?
    cat "$out"
    echo "wine-run: the retry ended with exit code $rc"
    exit $rc
fi
cat "$out"
exit $rc
