#!/usr/bin/env python3
"""Runs a command on a private X desktop of its own: an Xvfb on a display
number it picks, with openbox managing it, as the end-to-end cases have it.
The command sees the desktop in DISPLAY; the desktop ends when the command
does, and the command's exit status is this script's.

  run_on_desktop.py COMMAND [ARGUMENT...]
"""

import os
import subprocess
import sys

from desktop_session import DesktopSession


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    with DesktopSession(program=None, window_manager=True) as desktop:
        env = dict(os.environ, DISPLAY=desktop.display,
                   ALERTSMITH_WM_LOG=desktop.window_manager_log)
        return subprocess.run(argv[1:], env=env, check=False).returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv))
