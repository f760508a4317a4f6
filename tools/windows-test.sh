#!/usr/bin/env bash
# Runs the Windows build's tests under Wine through CTest.
# usage: tools/windows-test.sh BUILD_DIR [JOBS]
#
# The tests share the build folder's own Wine prefix, whose server is started
# once and kept up for all of them (without it, every test would wait seconds
# for Wine's helper processes), and ended afterwards: this prefix's alone.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?usage: windows-test.sh BUILD_DIR [JOBS]}" && pwd)"
jobs="${2:-$(nproc)}"
prefix="$build/wine"

trap '"$here/wine-prefix.sh" cleanup "$prefix"' EXIT
started=$(date +%s%N)
"$here/wine-prefix.sh" setup "$prefix"
echo "Wine prefix ready in $(( ($(date +%s%N) - started) / 1000000 )) ms"

ctest --test-dir "$build" -j "$jobs" --output-on-failure
