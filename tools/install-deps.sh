#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
# As root it runs apt-get; otherwise it prints the one command to run and fails.
# While another program holds the package manager (a desktop's automatic
# updates), it says so and waits (tools/apt-wait.sh).
#   tools/install-deps.sh            the Linux build and its tests
#   tools/install-deps.sh --windows  the Windows cross build, Wine for its tests,
#                                    and NSIS and zip for its packages
#   tools/install-deps.sh --web      the web page's build (emscripten) and node
#   tools/install-deps.sh --browser  the browsers of the page's tests (Chromium,
#                                    Firefox ESR, WebKitGTK's driver) and their
#                                    display: they upgrade system packages, so
#                                    only the tests ask for them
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
  # what a screen reader reads: the accessibility bus and Debian's AT-SPI bindings for Python
  at-spi2-core python3-pyatspi dbus-bin
  # the editors the editor integrations are tried in (editors/), and node for
  # the VS Code extension's tests
  vim tmux nodejs
)
# Installed without their recommendations: Wine's are the 32-bit Wine, which
# neither the 64-bit program nor the VB judge of the tests (VBScript) needs;
# LibreOffice's (the judge of the LibreOffice Basic tests) would add gigabytes.
# The editors' own tests need the editors alone: Neovim, Emacs in a terminal,
# and fish, the shell the Vim plugin is tried under besides sh. Orca, the
# screen reader whose speech the tests read, and its speech server need no
# synthesiser or sound: what they say is read from Orca's log.
plain=(wine64 wine fonts-wine libreoffice-core neovim emacs-nox fish orca speech-dispatcher)
recommends=yes
if [ "${1:-}" = "--windows" ]; then
  packages=(
    make cmake file python3
    g++-mingw-w64-x86-64-posix googletest
    wine64 wine fonts-wine
    xvfb xauth xdotool xclip openbox x11-utils
    nsis zip
    # chmcmd, which compiles the HTML Help file of the help cases
    fp-utils
  )
  recommends=no
  plain=()
fi

if [ "${1:-}" = "--web" ]; then
  packages=(make cmake python3 emscripten googletest)
  # Any node will do; Debian's where there is none.
  command -v node >/dev/null || packages+=(nodejs)
  recommends=yes
  plain=()
fi
if [ "${1:-}" = "--browser" ]; then
  packages=(chromium firefox-esr webkit2gtk-driver xvfb xclip fonts-dejavu-core)
  recommends=no
  plain=()
fi

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
# npm comes with Debian's nodejs as a package of its own; a nodejs from
# elsewhere brings its own npm, and Debian's would conflict with it.
if [ "${1:-}" != "--windows" ] && [ "${1:-}" != "--browser" ] && ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi

# The VS Code extension's packager, @vscode/vsce, from the npm registry at the
# version editors/vscode/package-lock.json pins, into editors/vscode/node_modules.
vscode_tools() {
  case "${1:-}" in --windows | --web | --browser) return 0 ;; esac
  local dir
  dir="$(cd "$(dirname "$0")/.." && pwd)/editors/vscode"
  [ -x "$dir/node_modules/.bin/vsce" ] && return 0
  echo "Installing the VS Code extension's packager (npm ci in editors/vscode)"
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
}
missing_plain=()
for p in "${plain[@]}"; do
  installed "$p" || missing_plain+=("$p")
done
if [ ${#missing[@]} -eq 0 ] && [ ${#missing_plain[@]} -eq 0 ]; then
  vscode_tools "${1:-}"
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run: sudo apt-get update && sudo apt-get install -y ${missing[*]}" \
    "&& sudo apt-get install -y --no-install-recommends ${missing_plain[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]} ${missing_plain[*]}"
export DEBIAN_FRONTEND=noninteractive
# apt_get waits for a package manager that another program holds.
. "$(dirname "$0")/apt-wait.sh"
apt_get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$recommends" = yes ]; then
    apt_get install -y -qq "${missing[@]}"
  else
    apt_get install -y -qq --no-install-recommends "${missing[@]}"
  fi
fi
if [ ${#missing_plain[@]} -gt 0 ]; then
  apt_get install -y -qq --no-install-recommends "${missing_plain[@]}"
fi
vscode_tools "${1:-}"
