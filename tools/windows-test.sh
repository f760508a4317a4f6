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
# Wine starts its desktop process with the first program that uses a window and
# hands it that program's standard error: CTest would count the first window test
# as running until the desktop process ends, after the run's last window. A
# program of the build's own takes that place first, its output going to a file,
# and holds the desktop until the cleanup ends the prefix's server. It also writes
# down each change of the window Windows has in front, which the end-to-end cases
# read (ALERTSMITH_WINE_FOREGROUND). Wine's own start failure (see below) is the
# one reason to start it again.
export ALERTSMITH_WINE_FOREGROUND="$build/wine-desktop-watch.out"
start_desktop_watch() {
  local out="$ALERTSMITH_WINE_FOREGROUND" attempt
  command -v wine >/dev/null || return 0
  local watch ended
  for attempt in 1 2 3; do
    # Wine's errors about windows and desktops too, which say why a desktop did not come.
    WINEPREFIX="$prefix" WINEDEBUG=-all,err+virtual,err+win,err+winstation WINEDLLOVERRIDES="mscoree,mshtml=" \
      wine "$build/tests/wine/wine_desktop_watch.exe" </dev/null >"$out" 2>&1 &
    watch=$!
    local waited=0
    while kill -0 "$watch" 2>/dev/null && ! grep -q '^ready' "$out" && [ $waited -lt 600 ]; do
      sleep 0.1
      waited=$((waited + 1))
    done
    grep -q '^ready' "$out" && return 0
    if kill -0 "$watch" 2>/dev/null; then
      ended="is still not ready after $waited looks at its output (a minute or more)"
    else
      wait "$watch" && ended="ended with status 0" || ended="ended with status $?"
    fi
    grep -q "failed to map the shared user data" "$out" || break
  done
  echo "Wine's desktop did not start (attempt $attempt): the desktop watch $ended; its output:"
  cat "$out"
  return 1
}
start_desktop_watch
echo "Wine prefix and desktop ready in $(( ($(date +%s%N) - started) / 1000000 )) ms"

# Now and then Wine fails to start a program at all under load ("failed to
# map the shared user data", status 1 before the program runs). A case whose
# output shows that message, and only such a case, runs once more; any other
# failure fails the run as it is. The count of such second runs is printed.
set +e
ctest --test-dir "$build" -j "$jobs" --output-on-failure "$@"
status=$?
set -e
retried=0
if [ "$status" -ne 0 ]; then
  # The failed cases' numbers, those Wine did not start first, then "--" and
  # the others.
  read -r -a cases <<<"$(python3 "$here/wine-start-failures.py" "$build/Testing/Temporary")"
  again=()
  others=()
  seen_separator=0
  for case in "${cases[@]}"; do
    if [ "$case" = "--" ]; then seen_separator=1
    elif [ "$seen_separator" -eq 0 ]; then again+=("$case")
    else others+=("$case"); fi
  done
  retried=${#again[@]}
  if [ "$retried" -gt 0 ]; then
    echo "Wine did not start ${retried} case(s) (\"failed to map the shared user data\"): running them once more"
    list=$(IFS=,; echo "${again[*]}")
    set +e
    ctest --test-dir "$build" -j "$jobs" --output-on-failure -I "0,0,0,$list"
    again_status=$?
    set -e
    if [ "$again_status" -eq 0 ] && [ "${#others[@]}" -eq 0 ]; then status=0; fi
  fi
fi
echo "Cases run again after Wine failed to start them: $retried"
exit "$status"
