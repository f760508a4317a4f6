#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and checks that a desktop finds
# everything there: the program, its help file, the menu entry pointing at both
# the program and the icon, the icon in the hicolor theme, and valid metadata;
# then that the installed program opens its installed help file.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: check_install.sh BUILD_DIR}

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

share=$prefix/share
[ -x "$prefix/bin/alertsmith" ] || fail "bin/alertsmith is not installed or not executable"
[ -s "$share/alertsmith/alertsmith.hlp" ] || fail "share/alertsmith/alertsmith.hlp is not installed"
[ -f "$prefix/lib/alertsmith/libalertsmith-window.so" ] || fail "lib/alertsmith/libalertsmith-window.so is not installed"

desktop=$share/applications/alertsmith.desktop
[ -f "$desktop" ] || fail "share/applications/alertsmith.desktop is not installed"
desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
entry() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
grep -qx 'Categories=.*Development;.*' "$desktop" || fail "the desktop entry is not in the Development category"

exec_line=$(entry Exec)
program=${exec_line%% *}
[ -x "$prefix/bin/$program" ] || fail "the desktop entry starts '$program', which is not installed in bin/"
# The program chooses its display platform itself; an entry that pinned one
# would take that choice from the user's QT_QPA_PLATFORM too.
case $exec_line in *QT_QPA_PLATFORM*|*-platform*) fail "the desktop entry pins a display platform: $exec_line" ;; esac

icon=$(entry Icon)
[ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable hicolor icon named '$icon'"
[ -f "$share/icons/hicolor/48x48/apps/$icon.png" ] || fail "no 48x48 hicolor icon named '$icon'"
size=$(file -b "$share/icons/hicolor/48x48/apps/$icon.png")
case $size in *"48 x 48"*) ;; *) fail "the 48x48 icon is $size" ;; esac

metainfo=$(find "$share/metainfo" -name '*.metainfo.xml' 2>/dev/null | head -n 1)
[ -n "$metainfo" ] || fail "no AppStream metainfo file under share/metainfo"
appstreamcli validate --no-net "$metainfo" >/dev/null || fail "$(basename "$metainfo") does not validate"
grep -q "<launchable type=\"desktop-id\">alertsmith.desktop</launchable>" "$metainfo" ||
  fail "the metainfo file does not name alertsmith.desktop as its launchable"

grep -q "<project_license>MIT</project_license>" "$metainfo" ||
  fail "the metainfo file does not give MIT as the project's licence"

# The licence travels with the program as Debian wants it: a machine-readable
# copyright file naming MIT and the holder that LICENSE names.
copyright=$share/doc/alertsmith/copyright
[ -f "$copyright" ] || fail "share/doc/alertsmith/copyright is not installed"
head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
  fail "the copyright file is not in Debian's machine-readable form"
holder=$(sed -n 's/^Copyright (C) //p' "$(dirname "$0")/../../LICENSE")
grep -qx "Copyright: $holder" "$copyright" || fail "the copyright file does not name '$holder'"
[ "$(grep -c '^License: MIT$' "$copyright")" = 2 ] || fail "the copyright file does not license the files under MIT"
grep -q '^ Permission is hereby granted, free of charge' "$copyright" ||
  fail "the copyright file lacks the licence's text"

# The installed program, with no help file beside it, finds the installed one.
PYTHONDONTWRITEBYTECODE=1 python3 "$(dirname "$0")/e2e_cases.py" "$prefix/bin/alertsmith" \
  help_contents_opens_the_viewer >/dev/null || fail "the installed program does not show its help"

echo "install layout: ok"
