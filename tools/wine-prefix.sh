#!/usr/bin/env bash
# Prepares (setup) or ends (cleanup) the private Wine prefix of a build folder,
# so that the tests that run Wine share one running Wine server instead of each
# waiting seconds for Wine's helper processes.
#   tools/wine-prefix.sh setup|cleanup PREFIX
# Without Wine it says so and succeeds: those tests skip themselves.
set -euo pipefail
action=$1
export WINEPREFIX=$2
export WINEDEBUG=-all
# Wine's .NET and HTML engines are never offered for download into the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
if ! command -v wine >/dev/null || ! command -v wineserver >/dev/null; then
  echo "Wine is not installed; the tests that need it are skipped."
  exit 0
fi
case $action in
  setup)
    mkdir -p "$WINEPREFIX"
    # A server that stays up until cleanup, then the prefix made or brought up to date.
    # Wine's processes stay up after this script; they must not keep CTest's
    # output pipe open, or CTest waits for them.
    # A server already running for this prefix (an earlier run that was cut short) is kept.
    wineserver -p </dev/null >/dev/null 2>&1 || true
    wine wineboot </dev/null >/dev/null 2>&1
    ;;
  cleanup)
    # Only this prefix's server: other prefixes on the machine are left alone.
    [ -d "$WINEPREFIX" ] && wineserver -k || true
    ;;
  *)
    echo "usage: $0 setup|cleanup PREFIX" >&2
    exit 2
    ;;
esac
