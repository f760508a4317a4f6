#!/usr/bin/env bash
# Takes the desktop pictures of the README and the user guide from the given
# build, on a private Xvfb with openbox for the window frames:
#   docs/window.png       the builder window with a message composed and its
#                         Extras menu open
#   docs/preview.png      the preview box that View Message Box opens
#   docs/help-viewer.png  the help viewer at the help file's contents
#   docs/inputbox-window.png   the InputBox Builder with an input box composed
#   docs/inputbox-preview.png  the input box that View Input Box opens
#
#   tools/screenshot.sh [BUILD_DIR] [OUT_DIR]     (defaults: build, docs)
#
# Needs ImageMagick's `import` and `convert`; installs it when missing and root.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
out=${2:-docs}
[ -x "$build/alertsmith" ] || { echo "screenshot: $build/alertsmith is not built (run: make build)" >&2; exit 1; }

if ! command -v import >/dev/null || ! command -v convert >/dev/null; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "screenshot: ImageMagick is missing. Run: sudo apt-get install -y imagemagick" >&2
    exit 1
  fi
  echo "Installing: imagemagick"
  . tools/apt-wait.sh
  apt_install_quietly imagemagick
fi
mkdir -p "$out"

PYTHONDONTWRITEBYTECODE=1 PYTHONPATH=tests/e2e python3 - "$build/alertsmith" "$out" <<'PYTHON'
import os, subprocess, sys
from desktop_session import DesktopSession, wait_for

program, out = sys.argv[1], sys.argv[2]


def geometry(session, win):
    """The window's place and size on the screen, its frame and caption bar included."""
    info = session._run(["xwininfo", "-id", win])
    field = {}
    for line in info.splitlines():
        key, _, value = line.strip().partition(":")
        field[key] = value.strip()
    x, y = int(field["Absolute upper-left X"]), int(field["Absolute upper-left Y"])
    w, h = int(field["Width"]), int(field["Height"])
    extents = session._run(["xprop", "-id", win, "_NET_FRAME_EXTENTS"], check=False)
    if "=" in extents:
        left, right, top, bottom = (int(v) for v in extents.split("=")[1].split(","))
        x, y, w, h = x - left, y - top, w + left + right, h + top + bottom
    return x, y, x + w, y + h


def menus(session):
    """The program's open menus: shown windows of its class that the window manager does
    not frame (a menu is an override-redirect popup, with no _NET_WM_PID to search by)."""
    tree = session._run(["xwininfo", "-root", "-children"], check=False)
    found = []
    for line in tree.splitlines():
        parts = line.split()
        if not parts or not parts[0].startswith("0x") or '("alertsmith"' not in line:
            continue
        info = session._run(["xwininfo", "-id", parts[0]], check=False)
        if "IsViewable" in info and "Override Redirect State: yes" in info:
            found.append(parts[0])
    return found


def grab(session, windows, name):
    """Writes the part of the screen the windows cover, once its picture has settled:
    keys just sent may not have been painted yet, so grab until two grabs agree."""
    boxes = [geometry(session, w) for w in windows]
    left, top = min(b[0] for b in boxes), min(b[1] for b in boxes)
    right, bottom = max(b[2] for b in boxes), max(b[3] for b in boxes)
    crop = f"{right - left}x{bottom - top}+{left}+{top}"

    def pixels():
        return subprocess.run(["import", "-window", "root", "-crop", crop, "rgb:-"],
                              env=session.env, check=True, capture_output=True,
                              timeout=30).stdout
    grabs = [pixels()]

    def settled():
        grabs.append(pixels())
        return grabs[-1] == grabs[-2]
    wait_for(settled, 15.0, f"the picture of {name} to settle", interval=0.1)
    path = os.path.join(out, name)
    subprocess.run(["import", "-window", "root", "-crop", crop, "+repage", "-strip", path],
                   env=session.env, check=True, timeout=30)
    print(f"wrote {path}")


with DesktopSession(program, window_manager=True) as s:
    s.start_program()
    win = s.main_window()
    s.type("Do you want to save the changes\nyou made to Report.txt?")
    s.keys("alt+t")
    s.type("Save Changes")
    s.keys("alt+b", "Down", "Down", "Down")   # Yes, No && Cancel
    s.keys("alt+i", "Down", "Down", "Down")   # Exclamation
    s.keys("alt+m", "ctrl+End")              # the message field focused, nothing selected
    s.keys("alt+x")
    menu = wait_for(lambda: menus(s), 10.0, "the Extras menu to open")
    grab(s, [win, *menu], "window.png")
    s.keys("Escape")
    s.wait_menus_closed()
    s.wait_focused(win, "the window after its menu closed")
    s.keys("alt+v")
    box = s.wait_window("Save Changes")
    grab(s, [box], "preview.png")
    s.keys("Escape")
    s.wait_window_gone(box)
    s.wait_focused(win, "the window after the preview")
    s.keys("alt+h", "c")
    viewer = s.wait_window("VB Alertsmith Help")
    grab(s, [viewer], "help-viewer.png")
    s.activate(win)
    s.wait_focused(win, "the window after the help viewer")
    s.keys("alt+x", "b")
    builder = s.wait_window("InputBox Builder")
    s.type("Please enter the name\nof the new report:")
    s.keys("alt+t")
    s.type("New Report")
    s.keys("alt+d")
    s.type("Report.txt")
    s.keys("alt+n")
    s.type("strReportName")
    s.keys("alt+p", "ctrl+End")              # the prompt focused, nothing selected
    grab(s, [builder], "inputbox-window.png")
    s.keys("alt+v")
    box = s.wait_window("New Report")
    grab(s, [box], "inputbox-preview.png")
    s.keys("Escape")
    s.wait_window_gone(box)
PYTHON
