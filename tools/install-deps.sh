#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
# As root it runs apt-get; otherwise it prints the one command to run and fails.
#   tools/install-deps.sh            the Linux build and its tests
#   tools/install-deps.sh --windows  the Windows cross build, Wine for its tests,
#                                    and NSIS and zip for its packages
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxkbcommon-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  xvfb xauth xdotool xclip openbox x11-utils fonts-dejavu-core
  # headless Wayland desktops (wlroots and GNOME) with XWayland, and their input and clipboard tools
  qt6-wayland sway mutter dbus-daemon xwayland x11-xserver-utils wl-clipboard wtype
  dpkg-dev file desktop-file-utils appstream python3
)
# Wine's recommendations are left out: they are the 32-bit Wine, which the
# 64-bit program does not need.
recommends=yes
if [ "${1:-}" = "--windows" ]; then
  packages=(
    make cmake file python3
    g++-mingw-w64-x86-64-posix googletest
    wine64 wine fonts-wine
    xvfb xauth xdotool xclip openbox x11-utils
    nsis zip
  )
  recommends=no
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run: sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
if [ "$recommends" = yes ]; then
  apt-get install -y -qq "${missing[@]}"
else
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
