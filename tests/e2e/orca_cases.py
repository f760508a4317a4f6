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
# label or caption, the option groups by their frame and the option's place in
# it, the Default Button command with the default it has now.
TAB_CYCLE = [
    ("Icons panel", "No Icon", "1 of 5"), ("Buttons panel", "OK", "1 of 6"), "Title",
    "Help File", "Browse for help file push button",
    ("Modal State panel", "Application Modal", "1 of 2"),
    ("Default Button push button", "Now the default: OK"), "View Message Box push button",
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
    does not wait. So Alt is pressed alone first, until Orca is done with it:
    an Alt let through after the letter's shortcut would reach the menu bar
    or the opened menu as Alt pressed alone, and close the menu."""
    s.mark()
    through = s.keys_let_through("Alt_L")
    s._run(["xdotool", "keydown", "alt"])
    try:
        wait_for(lambda: s.keys_let_through("Alt_L") > through, 20.0, "Orca to let Alt through")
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
        s.wait_said(*(stop if isinstance(stop, tuple) else (stop,)))
    # The trial box sets the default, and the command says the new one.
    access_key(s, "b", "Buttons panel")
    s.mark()
    s.keys("Down")
    s.wait_said("OK & Cancel", "2 of 6")
    access_key(s, "d", "Default Button push button", "Now the default: OK")
    s.mark()
    s.keys("space")
    s.wait_said("Default Button", "Choose the default button", "OK push button")
    s.mark()
    s.keys("Tab")
    s.wait_said("Cancel push button")
    s.mark()
    s.keys("Return")
    s.wait_said("Default Button push button", "Now the default: Cancel")


def case_disabled_field_key(s, _page):
    start_window(s)
    # No help file yet: Alt+O passes over the help context to the next control,
    # and says why.
    access_key(s, "o", "Modal State panel", "Application Modal", "1 of 2",
               "notification Help Context is unavailable until a help file is named.")


def case_preview_box(s, _page):
    start_window(s)
    type_and_hear(s, "Save?")
    access_key(s, "t", "Title")
    type_and_hear(s, "Editor")
    access_key(s, "b", "Buttons panel")
    s.mark()
    s.keys("Down", "Down", "Down", "Down")
    s.wait_said("Yes & No")
    access_key(s, "i", "Icons panel")
    arrow_to(s, "Down", "Information", "Question")
    # The box: an alert named by its title, its icon's meaning with its text,
    # the button that has the focus.
    access_key(s, "v", "alert Editor", "Question Save?", "Yes push button")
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


def arrow_to(s, key, *stops):
    """Presses `key` once for each of `stops`, each time until Orca says it."""
    for stop in stops:
        s.mark()
        s.keys(key)
        s.wait_said(stop)


def case_extras_check_item(s, _page):
    start_window(s)
    access_key(s, "x", "Read Call from Clipboard")
    # A check item is read as one, with its state; ticking it says the new state.
    arrow_to(s, "Down", "Copy as If ... Then", "Copy as Select Case",
             "Characters Outside Windows-1252 as ChrW() check box not checked",
             "Help Button check box not checked")
    s.mark()
    s.keys("Return")
    s.wait_said("Help Button checked")
    # Ticked, it says so when it is read again; the language items are radio
    # items of a submenu.
    access_key(s, "x", "Read Call from Clipboard")
    arrow_to(s, "Down", "Copy as If ... Then", "Copy as Select Case",
             "Characters Outside Windows-1252 as ChrW() check box not checked",
             "Help Button check box checked")
    arrow_to(s, "Up", "Characters Outside", "Copy as Select Case", "Copy as If", "Read Call",
             "InputBox Builder", "Language")
    s.mark()
    s.keys("Right")
    s.wait_said("Visual Basic (VB6, VBA, VBScript)", "selected radio button")
    # Esc leaves the submenu, then the menu: the bar's entry says it opens a
    # menu; then the bar.
    s.mark()
    s.keys("Escape")
    s.wait_said("escape")
    s.mark()
    s.keys("Escape")
    s.wait_said("Extras", "menu")
    s.mark()
    s.keys("Escape")
    s.wait_said("Message")


def open_help_contents(s):
    """The help viewer at its contents, from the Help menu; the keyboard in
    its topic list, whose current topic is said."""
    access_key(s, "h", "Contents")
    s.mark()
    s.keys("Return")
    s.wait_said("VB Alertsmith Help frame", "Topics", "Contents")


def case_help_page(s, _page):
    start_window(s)
    open_help_contents(s)
    # Enter on a topic of the list says the topic shown.
    s.mark()
    s.keys("Down")
    s.wait_said(re.compile(r"^View Message Box"))
    s.mark()
    s.keys("Return")
    s.wait_said(re.compile(r"^notification View Message Box"))
    # The page is a document: its name, its first line, and a line a time with
    # the arrow keys.
    s.mark()
    s.keys("Tab")
    s.wait_said(re.compile(r"^View Message Box.* read only document frame"))
    s.mark()
    s.keys("Down")
    s.wait_said(re.compile(r"\w"))
    first = s.spoken_since(s._mark)[-1]
    s.mark()
    s.keys("Down")
    s.wait_said(re.compile(r"\w"))
    if s.spoken_since(s._mark)[-1] == first:
        raise E2EFailure(f"Down read the same line again: {first!r}")


def case_help_link(s, _page):
    start_window(s)
    open_help_contents(s)
    s.mark()
    s.keys("Tab")
    s.wait_said("document frame")
    # Tab goes from link to link, each said as a link with its text, and the
    # keyboard stays in the page.
    s.mark()
    s.keys("Tab")
    s.wait_said("View Message Box, Copy Code, Reset All To Default and Default Button link")
    s.mark()
    s.keys("Tab")
    s.wait_said("Copy settings: number or constants link")
    # Enter follows it: the topic it shows now is said, and the arrow keys
    # read on from the topic's start.
    s.mark()
    s.keys("Return")
    s.wait_said("notification Copy settings: number or constants")
    s.mark()
    s.keys("Down")
    s.wait_said(re.compile(r"\w"))
    said = s.spoken_since(0)
    if any("List with" in u for u in said[said.index("tab "):]):
        raise E2EFailure("the topic list took the screen reader's focus from the page")


def case_input_box(s, _page):
    start_window(s)
    access_key(s, "x", "Read Call from Clipboard")
    s.mark()
    s.keys("b")
    s.wait_said(re.compile(r"^InputBox Builder"))
    type_and_hear(s, "Name?")
    access_key(s, "d", "Default")
    type_and_hear(s, "Bob")
    # The box: a dialog named by its title (none given: the program's), the
    # field that has the focus named by the prompt; Esc goes back.
    access_key(s, "v", "VB Alertsmith dialog", "Name? text", re.compile("selected"))
    s.mark()
    s.keys("Escape")
    s.wait_said(re.compile(r"^InputBox Builder frame"))


CASES = {
    "tab_cycle": case_tab_cycle,
    "disabled_field_key": case_disabled_field_key,
    "preview_box": case_preview_box,
    "copy_code": case_copy_code,
    "extras_check_item": case_extras_check_item,
    "help_page": case_help_page,
    "help_link": case_help_link,
    "input_box": case_input_box,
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
