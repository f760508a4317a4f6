#!/usr/bin/env bash
# Builds the Debian package from the build tree and checks that it depends on
# the packages that hold the display platforms the program starts on: the X11
# plugin (an X11 desktop, or a Wayland one through XWayland) and the Wayland
# plugin (a Wayland desktop without XWayland). Neither is a linked library, so
# dpkg-shlibdeps cannot find them; the package must name them itself.
# Usage: check_package.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: check_package.sh BUILD_DIR}

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB -B "$out" --config "$build/CPackConfig.cmake" >"$out/cpack.log" 2>&1 ||
  fail "cpack failed: $(tail -n 5 "$out/cpack.log")"
deb=$(find "$out" -maxdepth 1 -name 'alertsmith_*.deb' | head -n 1)
[ -n "$deb" ] || fail "cpack made no alertsmith_*.deb"

depends=$(dpkg-deb -f "$deb" Depends)
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null ||
  echo /usr/lib/x86_64-linux-gnu/qt6/plugins)/platforms
for plugin in libqxcb.so libqwayland-generic.so; do
  owner=$(dpkg -S "$plugins/$plugin" 2>/dev/null | cut -d: -f1) ||
    fail "no installed package holds $plugins/$plugin"
  [ -n "$owner" ] || fail "no installed package holds $plugins/$plugin"
  grep -Eq "(^|, )$owner( |,|$)" <<<"$depends" ||
    fail "the package does not depend on $owner, which holds $plugin; it depends on: $depends"
done

contents=$(dpkg-deb -c "$deb")
grep -q ' ./usr/share/applications/alertsmith.desktop$' <<<"$contents" ||
  fail "the package holds no desktop entry"
echo "package: ok ($depends)"
