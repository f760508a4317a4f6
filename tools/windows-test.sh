#!/usr/bin/env bash
# Runs the Windows build's tests under Wine through CTest.
# usage: tools/windows-test.sh BUILD_DIR [JOBS]
#
# The tests share one Wine prefix inside the build folder. Its server is
# started once and kept running (-p), and wineboot brings up Wine's helper
# processes before the first test: without that, every test would wait
# seconds for them. At the end the server of this prefix alone is ended.
set -euo pipefail
build="$(cd "${1:?usage: windows-test.sh BUILD_DIR [JOBS]}" && pwd)"
jobs="${2:-$(nproc)}"

export WINEPREFIX="$build/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"

stop_wine() { wineserver -k 2>/dev/null || true; }
trap stop_wine EXIT
wineserver -p
started=$(date +%s%N)
wine wineboot
echo "Wine prefix ready in $(( ($(date +%s%N) - started) / 1000000 )) ms"

ctest --test-dir "$build" -j "$jobs" --output-on-failure
