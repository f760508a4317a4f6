#!/usr/bin/env bash
# Runs one program of the Windows build under Wine.
# usage: tools/wine-run.sh WINEPREFIX PROGRAM.exe [ARGUMENT...]
# Wine's own diagnostics are off unless WINEDEBUG asks for them, but for its
# failures to set up a process's memory, which say why a program never ran;
# Wine's .NET and HTML engines are never offered for download into the prefix.
set -euo pipefail
export WINEPREFIX="${1:?usage: wine-run.sh WINEPREFIX PROGRAM [ARGUMENT...]}"
shift
export WINEDEBUG="${WINEDEBUG:--all,err+virtual}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec wine "$@"
