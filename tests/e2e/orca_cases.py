#!/usr/bin/env python3
"""What a blind user hears: the real program read by Orca, Debian's screen
reader, on a desktop of its own, its speech taken from its own log as it
speaks (orca_session.OrcaDesktop). Each case does what a user does (keys
only) and waits for the words a user would hear, in order.

  orca_cases.py --list                 the names of the cases, one a line
  orca_cases.py PROGRAM CASE [PAGE]    runs one case (PAGE: the web page's
                                       index.html, for the web cases)
"""

import os
import re
import sys

from desktop_session import E2EFailure, wait_for
from orca_session import OrcaDesktop, missing_tools

# The window's Tab stops after the message field, as said: each control's
# label or caption, the option groups by their frame.
TAB_CYCLE = [
    "Icons panel", "Buttons panel", "Title", "Help File", "Browse for help file push button",
    "Modal State panel", "Default Button push button", "View Message Box push button",
    "Copy Code push button", "Reset All To Default push button",
    "ESC to minimize window check box", "Auto copy code when minimizing check box",
    "After-copy confirmation check box", "Copy Settings panel", "Message",
]


def start_window(s):
    s.start_program()
    s.main_window()
    s.wait_said("Message", what="Orca to read the message field")
    s.mark()


# An echoed key that is not a modifier ("S ", "question ").
ECHO = re.compile(r"^(?!(left|right) (shift|alt|control))\S+ ?$")


def type_and_hear(s, text):
    """Types `text`, each key once Orca has echoed the one before."""
    for letter in text:
        s.mark()
        s.type(letter)
        s.wait_said(ECHO, what=f"the echo of {letter!r}")


def access_key(s, letter, *expected):
    """Alt+`letter` as a hand presses it, Alt held until Orca has said `expected`.

    Orca sees every key before the program does, and the program gets each
    key only once Orca has let it through; the shortcut the letter triggers
    does not wait. So Alt is pressed alone first, until Orca has echoed it:
    an Alt let through after the letter's shortcut would reach the menu bar
    or the opened menu as Alt pressed alone, and close the menu."""
    s.mark()
    s._run(["xdotool", "keydown", "alt"])
    try:
        s.wait_said("left alt")
        s.mark()
        s._run(["xdotool", "key", letter])
        s.wait_said(*expected)
    finally:
        s._run(["xdotool", "keyup", "alt"])


def case_tab_cycle(s, _page):
    start_window(s)
    for stop in TAB_CYCLE:
        s.mark()
        s.keys("Tab")
        s.wait_said(stop)


def case_preview_box(s, _page):
    start_window(s)
    type_and_hear(s, "Save?")
    access_key(s, "t", "Title")
    type_and_hear(s, "Editor")
    access_key(s, "b", "Buttons panel")
    s.mark()
    s.keys("Down", "Down", "Down", "Down")
    s.wait_said("Yes & No")
    # The box: a dialog of its own, its title, its text, the button that has the focus.
    access_key(s, "v", "Editor", "Save?", "Yes push button")
    s.mark()
    s.keys("Tab")
    s.wait_said("No push button")
    s.mark()
    s.keys("Return")
    s.wait_said("Alertsmith frame")


def case_copy_code(s, _page):
    start_window(s)
    type_and_hear(s, "Hi")
    # No box by default: the copy and its code are announced.
    access_key(s, "c", re.compile(r'Code copied: msgbox.*"Hi"'))
    code = s.clipboard()
    if not code or "Hi" not in code:
        raise E2EFailure(f"the clipboard holds {code!r}")


CASES = {
    "tab_cycle": case_tab_cycle,
    "preview_box": case_preview_box,
    "copy_code": case_copy_code,
}


def main(argv):
    if argv[1:] == ["--list"]:
        print("\n".join(CASES))
        return 0
    if len(argv) not in (3, 4) or argv[2] not in CASES:
        print(__doc__, file=sys.stderr)
        return 2
    program, name = argv[1], argv[2]
    page = argv[3] if len(argv) == 4 else None
    missing = missing_tools()
    if missing:
        print(f"skipped: this machine lacks {', '.join(missing)} (tools/install-deps.sh)")
        return 77
    try:
        with OrcaDesktop(program) as s:
            try:
                CASES[name](s, page)
            except E2EFailure:
                sys.stderr.write("Orca said:\n  " + "\n  ".join(map(repr, s.utterances())) + "\n")
                raise
    except E2EFailure as failure:
        print(f"FAILED {name}: {failure}", file=sys.stderr)
        return 1
    print(f"ok {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
