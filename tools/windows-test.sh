#!/usr/bin/env bash
# Runs the Windows build's tests under Wine through CTest.
# usage: tools/windows-test.sh BUILD_DIR [JOBS [CTEST_ARGUMENT...]]
#
# The tests share the build folder's own Wine prefix, whose server is started
# once and kept up for all of them (without it, every test would wait seconds
# for Wine's helper processes), and ended afterwards: this prefix's alone.
# All of it runs on a private X desktop (Xvfb and openbox) made first, since
# Wine bridges the clipboard to the display its server started on.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${ALERTSMITH_WINDOWS_DESKTOP:-}" ]; then
  ALERTSMITH_WINDOWS_DESKTOP=1 exec python3 "$here/../tests/e2e/run_on_desktop.py" "$0" "$@"
fi
build="$(cd "${1:?usage: windows-test.sh BUILD_DIR [JOBS]}" && pwd)"
jobs="${2:-$(nproc)}"
shift $(( $# < 2 ? $# : 2 ))
prefix="$build/wine"

trap '"$here/wine-prefix.sh" cleanup "$prefix"' EXIT
started=$(date +%s%N)
"$here/wine-prefix.sh" setup "$prefix"
echo "Wine prefix ready in $(( ($(date +%s%N) - started) / 1000000 )) ms"

# Now and then Wine fails to start a program at all under load ("failed to
# map the shared user data", status 1 before the program runs): a test that
# fails runs once more, so that only a failure that repeats fails the run.
ctest --test-dir "$build" -j "$jobs" --output-on-failure --repeat until-pass:2 "$@"
