#!/usr/bin/env bash
# Takes the README's pictures: the builder window with a message composed
# (docs/window.png) and the preview box that View Message Box opens
# (docs/preview.png), on a private Xvfb with openbox for the window frames.
#
#   tools/screenshot.sh [BUILD_DIR] [OUT_DIR]     (defaults: build, docs)
#
# Needs ImageMagick's `import`; installs it when missing and root.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
out=${2:-docs}
[ -x "$build/alertsmith" ] || { echo "screenshot: $build/alertsmith is not built (run: make build)" >&2; exit 1; }

if ! command -v import >/dev/null; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "screenshot: ImageMagick is missing. Run: sudo apt-get install -y imagemagick" >&2
    exit 1
  fi
  echo "Installing: imagemagick"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends imagemagick >/dev/null ||
    { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends imagemagick >/dev/null; }
fi
mkdir -p "$out"

PYTHONDONTWRITEBYTECODE=1 PYTHONPATH=tests/e2e python3 - "$build/alertsmith" "$out" <<'EOF'
import os, subprocess, sys
from desktop_session import DesktopSession, wait_for

program, out = sys.argv[1], sys.argv[2]


def grab(session, win, name):
    """Writes the window, frame and caption bar included, once its picture has settled:
    keys just sent may not have been painted yet, so grab until two grabs agree."""
    def pixels():
        return subprocess.run(["import", "-window", win, "-frame", "rgb:-"], env=session.env,
                              check=True, capture_output=True, timeout=30).stdout
    grabs = [pixels()]

    def settled():
        grabs.append(pixels())
        return grabs[-1] == grabs[-2]
    wait_for(settled, 15.0, f"the picture of {name} to settle", interval=0.1)
    path = os.path.join(out, name)
    subprocess.run(["import", "-window", win, "-frame", "-strip", path], env=session.env,
                   check=True, timeout=30)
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
    grab(s, win, "window.png")
    s.keys("alt+v")
    box = s.wait_window("Save Changes")
    grab(s, box, "preview.png")
    s.keys("Escape")
    s.wait_window_gone(box)
EOF
