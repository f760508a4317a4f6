#!/usr/bin/env python3
"""End-to-end runs of the real program on a real X server.

Each case starts a fresh desktop (its own Xvfb, and openbox as the window
manager every desktop has, unless the case runs without one), starts the
program, works it with keys the way a user does, and checks what another
program sees: the clipboard text, the message boxes that open and close, the
window's state, the exit status.

  e2e_cases.py --list            the names of the cases, one a line
  e2e_cases.py PROGRAM CASE      runs one case against PROGRAM
"""

import re
import subprocess
import sys
from dataclasses import dataclass, field

from desktop_session import DesktopSession, E2EFailure, wait_for


# Steps: each is called with the session and the main window's id.

def typed(text):
    return lambda s, win: s.type(text)


def keys(*combos):
    return lambda s, win: s.keys(*combos)


def from_menu(*combos):
    """Keys that choose a menu entry; the next step starts once the menu is gone, as a user
    looks for it to close before going on."""
    def step(s, win):
        s.keys(*combos)
        s.wait_menus_closed()
    return step


def answer_box(title, *answer, window_stays=True):
    """A message box titled `title` opens; the user answers it with `answer` keys and it
    closes, and the focus comes back to the window unless the answer ends the program."""
    def step(s, win):
        box = s.wait_window(title)
        s.keys(*answer)
        s.wait_window_gone(box, what=f'the box "{title}" to close after {" ".join(answer)}')
        if window_stays:
            s.wait_focused(win, 'the window "Alertsmith" after the box closed')
    return step


def box_copied(title, text):
    """Ctrl+C on the open box titled `title` puts exactly `text` on the clipboard, read while
    the box is still open; the box stays open and keeps the keyboard."""
    def step(s, win):
        box = s.wait_window(title)
        s.keys("ctrl+c")
        s.wait_clipboard(text)
        if not s.is_viewable(box):
            raise E2EFailure(f'the box "{title}" closed on Ctrl+C')
        s.wait_focused(box, f'the box "{title}" after Ctrl+C')
    return step


def window_opens(title):
    """A window titled `title` (the help file's own title, say) is shown and takes the keyboard."""
    return lambda s, win: s.wait_window(title)


def clipboard_is(text):
    """The clipboard holds exactly `text`; a callable gets the session and gives the text."""
    return lambda s, win: s.wait_clipboard(text(s) if callable(text) else text)


def editor_copies(text):
    """Another program puts `text` on the clipboard, as an editor's Copy does."""
    return lambda s, win: s.put_clipboard(text)


def minimised():
    def step(s, win):
        wait_for(lambda: s.window_state(win) == "Iconic", 10.0, "the window to be minimised")
    return step


def restored():
    """The user brings the minimised window back, as from the taskbar; it has the keyboard,
    no box over it."""
    def step(s, win):
        s.activate(win)
        wait_for(lambda: s.window_state(win) == "Normal", 10.0, "the window to be restored")
        s.wait_focused(win, 'the window "Alertsmith" restored, no box over it')
    return step


def ends_with_status(status):
    def step(s, win):
        got = s.wait_exit()
        if got != status:
            raise E2EFailure(f"the program ended with status {got}, expected {status}; "
                             f"its stderr:\n{s.log_of('alertsmith')}")
    return step


def still_running():
    def step(s, win):
        if s.app.poll() is not None:
            raise E2EFailure(f"the program ended (status {s.app.returncode}) but should run on")
        if s.window_state(win) not in ("Normal", "Iconic"):
            raise E2EFailure('the window "Alertsmith" is gone')
    return step


def centred_with_its_frame():
    """The window, its frame included (the extents the window manager reports), sits in the
    middle of the screen, to within a pixel."""
    def geometry(s, win):
        def query(argv):
            return subprocess.run(argv, env=s.env, capture_output=True, text=True,
                                  timeout=15).stdout
        info = query(["xwininfo", "-id", win])
        root = query(["xwininfo", "-root"])
        extents = re.findall(r"\d+", query(["xprop", "-id", win, "_NET_FRAME_EXTENTS"]))
        number = lambda text, key: int(re.search(key + r":\s+(-?\d+)", text).group(1))
        if len(extents) != 4:
            return None
        left, right, top, bottom = map(int, extents)
        x = number(info, "Absolute upper-left X") - left
        y = number(info, "Absolute upper-left Y") - top
        width = number(info, "Width") + left + right
        height = number(info, "Height") + top + bottom
        return (x + width / 2 - number(root, "Width") / 2,
                y + height / 2 - number(root, "Height") / 2)

    def step(s, win):
        seen = []

        def centred():
            seen.append(geometry(s, win))
            return seen[-1] is not None and all(abs(d) <= 1 for d in seen[-1])
        try:
            wait_for(centred, 10.0, "the window to be centred")
        except E2EFailure:
            raise E2EFailure(f"the framed window is off centre by (x, y) = {seen[-1]}") from None
    return step


@dataclass
class Case:
    steps: list
    window_manager: bool = True
    doc: str = ""
    args: list = field(default_factory=list)


# A two-line message with quotes, a title, "Yes && No" and "Question" chosen by
# access keys and arrows: the option groups are entered at their checked
# button, and each arrow moves on and selects.
COMPOSE = [
    typed('Line "one"\nLine two'),
    keys("alt+t"), typed("Confirm"),
    keys("alt+b", "Down", "Down", "Down", "Down"),   # OK -> ... -> Yes && No
    keys("alt+i", "Down", "Down"),                   # No Icon -> Information -> Question
]
MESSAGE = '"Line ""one""" & chr(13) & "Line two"'
RULE = "-" * 27 + "\r\n"   # the lines around each part of a box's copied text

CASES = {
    "starts_centred_with_its_frame": Case(
        doc="the window starts in the middle of the screen, the window manager's frame included",
        steps=[centred_with_its_frame(), still_running()]),
    "copy_code_number": Case(
        doc="the default copy style writes the style as one number",
        steps=COMPOSE + [keys("alt+c"),
                         clipboard_is(f'msgbox({MESSAGE}, 36,"Confirm")')]),
    "copy_code_constants": Case(
        doc="Copy constants writes every group, defaults included",
        steps=COMPOSE + [keys("alt+p", "Down", "alt+c"),
                         clipboard_is(f'msgbox({MESSAGE}, vbYesNo + vbQuestion + '
                                      f'vbDefaultButton1 + vbApplicationModal, "Confirm")')]),
    "copy_code_constants_omit_default": Case(
        doc="Omit default, reached by Tab from the copy style options, leaves the defaults out",
        steps=COMPOSE + [keys("alt+p", "Down", "Tab", "space", "alt+c"),
                         clipboard_is(f'msgbox({MESSAGE}, vbYesNo+vbQuestion, "Confirm")')]),
    "copy_code_statement_form": Case(
        doc="an OK-only box is copied as a statement, an empty title as two quotes",
        steps=[typed("Hello"), keys("alt+c"), clipboard_is('msgbox "Hello", 0,""')]),
    "copy_code_without_window_manager": Case(
        doc="with no window manager the window still takes the keyboard at start",
        window_manager=False,
        steps=[typed("Hello"), keys("alt+c"), clipboard_is('msgbox "Hello", 0,""')]),
    "default_button_from_trial_box": Case(
        doc="pressing No on the trial box makes the second button the default",
        steps=COMPOSE + [keys("alt+d", "space"), answer_box("Default Button", "Tab", "space"),
                         keys("alt+c"),
                         clipboard_is(f'msgbox({MESSAGE}, 292,"Confirm")')]),
    "ctrl_c_copies_the_trial_box": Case(
        doc="Ctrl+C on the trial box copies its text; the box stays open and No still chooses",
        steps=COMPOSE + [keys("alt+d", "space"),
                         box_copied("Default Button",
                                    RULE + "Default Button\r\n" + RULE + " " * 19
                                    + "Choose the default button" + " " * 16 + "\r\n" + RULE
                                    + "Yes   No   \r\n" + RULE),
                         answer_box("Default Button", "Tab", "space"),
                         keys("alt+c"),
                         clipboard_is(f'msgbox({MESSAGE}, 292,"Confirm")')]),
    "preview_answered_by_key": Case(
        doc="View Message Box opens the box under the user's title; Enter answers it",
        steps=COMPOSE + [keys("alt+v"), answer_box("Confirm", "Return"), still_running()]),
    "after_copy_confirmation": Case(
        doc="with After-copy confirmation set, Copy Code confirms in a box of its own",
        # Default Button, then Tab past View, Copy, Reset and the two other check boxes.
        steps=[typed("Saved"), keys("alt+d", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "space"),
               keys("alt+c"), answer_box("Paste Declaration", "Return"),
               clipboard_is('msgbox "Saved", 0,""')]),
    "copy_code_with_help_file": Case(
        doc="a help file that exists and a context number add the two help arguments",
        steps=[typed("Hi"),
               lambda s, win: (s.keys("alt+f"), s.type(s.scratch_file("demo.hlp"))),
               keys("Tab", "Tab"), typed("12"), keys("alt+c"),   # past the browse button
               clipboard_is(lambda s: f'msgbox "Hi", 0,"","{s.scratch_file("demo.hlp")}",12')]),
    "refused_help_context_reported_once_by_copy_code": Case(
        doc="Alt+C from a help context over 32767 says so once, then copies the last "
            "accepted context",
        steps=[typed("Hi"),
               lambda s, win: (s.keys("alt+f"), s.type(s.scratch_file("demo.hlp"))),
               keys("Tab", "Tab"), typed("12"), keys("Tab", "shift+Tab"), typed("40000"),
               keys("alt+c"), answer_box("Invalid Help Context", "Return"),
               clipboard_is(lambda s: f'msgbox "Hi", 0,"","{s.scratch_file("demo.hlp")}",12')]),
    "missing_help_file_answered_no_copies_anyway": Case(
        doc="a help file that is not there is asked about; No copies the line with it",
        steps=[typed("Hi"), keys("alt+f"), typed("/nonexistent/demo.hlp"),
               keys("Tab", "Tab"), typed("7"), keys("alt+p", "Down", "alt+c"),
               answer_box("Help File Missing", "Tab", "space"),
               clipboard_is('msgbox "Hi", vbOKOnly + vbDefaultButton1 + vbApplicationModal, '
                            '"", "/nonexistent/demo.hlp",7')]),
    "read_call_from_clipboard": Case(
        doc="Extras, Read Call from Clipboard sets the window to a call another program copied",
        steps=[editor_copies('    x = MsgBox("Disk full" & vbCrLf & "Retry?", _\n'
                             '        vbRetryCancel + vbCritical, "Backup")\n'),
               from_menu("alt+x", "r"), keys("alt+c"),
               clipboard_is('msgbox("Disk full" & chr(13) & "Retry?", 21,"Backup")')]),
    "input_box_builder_copies_its_line": Case(
        doc="Extras, InputBox Builder opens the second window; its Copy Code copies the InputBox line",
        steps=[from_menu("alt+x", "b"), window_opens("InputBox Builder"), typed("Your name?"),
               keys("alt+d"), typed("Bob"), keys("alt+c"),
               clipboard_is('strInput = InputBox("Your name?", , "Bob")')]),
    "read_call_of_an_input_box_opens_its_builder": Case(
        doc="Read Call of an InputBox call opens the InputBox Builder set to it",
        steps=[editor_copies('strName = InputBox("Age?", "Form")'), from_menu("alt+x", "r"),
               window_opens("InputBox Builder"), keys("alt+c"),
               clipboard_is('strName = InputBox("Age?", "Form")')]),
    "read_call_not_understood_changes_nothing": Case(
        doc="a call that cannot be read is named in a box; the window keeps what it had",
        steps=[typed("Mine"), editor_copies("MsgBox strMessage"), from_menu("alt+x", "r"),
               answer_box("Read Call", "Return"), keys("alt+c"),
               clipboard_is('msgbox "Mine", 0,""')]),
    "copy_as_select_case": Case(
        doc="Extras, Copy as Select Case copies the call inside a Case for each button",
        steps=COMPOSE + [from_menu("alt+x", "s"),
                         clipboard_is(f'Select Case msgbox({MESSAGE}, 36,"Confirm")\r\n'
                                      '    Case vbYes\r\n\r\n    Case vbNo\r\n\r\nEnd Select')]),
    "extras_help_button_in_the_preview_and_the_copy": Case(
        doc="Extras, Help Button: the preview shows Help after Yes and No, the copy adds 16384",
        # Down past the three commands and the ChrW item, to Help Button.
        steps=COMPOSE + [from_menu("alt+x", "Down", "Down", "Down", "Down", "Return"), keys("alt+v"),
                         box_copied("Confirm",
                                    RULE + "Confirm\r\n" + RULE + 'Line "one"\r\nLine two\r\n'
                                    + RULE + "Yes   No   Help   \r\n" + RULE),
                         answer_box("Confirm", "Return"), keys("alt+c"),
                         clipboard_is(f'msgbox({MESSAGE}, 16420,"Confirm")')]),
    "libreoffice_basic_names_what_it_leaves_out": Case(
        doc="Extras, Language, LibreOffice Basic: its own names, the help file left out and said so",
        steps=COMPOSE + [lambda s, win: (s.keys("alt+f"), s.type(s.scratch_file("demo.hlp"))),
                         keys("Tab", "Tab"), typed("12"),
                         from_menu("alt+x", "l", "l"), keys("alt+p", "Down", "alt+c"),
                         answer_box("LibreOffice Basic", "Return"),
                         clipboard_is(f'msgbox({MESSAGE}, MB_YESNO + MB_ICONQUESTION + '
                                      'MB_DEFBUTTON1 + MB_APPLMODAL, "Confirm")')]),
    "long_message_copied_over_two_lines": Case(
        doc="a pasted message too long for one line of the VB editors is copied over two",
        steps=[editor_copies("a" * 1100), keys("ctrl+v", "alt+c"),
               clipboard_is('msgbox "' + "a" * 1010 + '" & _\r\n    "' + "a" * 90
                            + '", 0,""')]),
    "escape_minimises_and_copies": Case(
        doc="Esc minimises the window, and minimising copies the code",
        steps=COMPOSE + [keys("Escape"), minimised(),
                         clipboard_is(f'msgbox({MESSAGE}, 36,"Confirm")'), still_running()]),
    "access_keys_move_the_focus_as_vb_does": Case(
        doc="a button's access key leaves the focus on the button: Alt+T after the preview "
            "selects the old title, a letter after Copy Code lands in no field, and Alt+O "
            "with the help context disabled goes on to the modality options",
        steps=[keys("alt+t"), typed("Old"), keys("alt+v"), answer_box("Old", "Return"),
               keys("alt+t"), typed("New"), keys("alt+c"), clipboard_is('msgbox "", 0,"New"'),
               typed("x"), keys("alt+o", "Down", "alt+c"),
               clipboard_is('msgbox "", 4096,"New"'), still_running()]),
    "escape_copies_and_confirms_once": Case(
        doc="one Esc with auto-copy and the after-copy confirmation: one minimise, one copy, "
            "one confirmation, whatever order openbox's reports of the minimise come in",
        # Default Button, then Tab past View, Copy, Reset and the two other check boxes.
        steps=[typed("Saved"), keys("alt+d", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "space"),
               keys("Escape"), minimised(),
               answer_box("Paste Declaration", "Return", window_stays=False),
               clipboard_is('msgbox "Saved", 0,""'), restored(),
               # A command of its own still confirms once, and nothing else is left over.
               keys("alt+c"), answer_box("Paste Declaration", "Return"),
               lambda s, win: s.no_window("Paste Declaration"), still_running()]),
    "no_topic_box_over_the_viewer_takes_the_keys": Case(
        doc="F1 on the preview opens a help file without the context's topic: the box that "
            "says so over the viewer has the keyboard, and Return closes it",
        steps=[typed("Hi"), keys("alt+t"), typed("Preview"),
               lambda s, win: (s.keys("alt+f"), s.type(s.scratch_file(
                   "notopic.hlp", b"<html><body><h1>Contents</h1><p>No topics.</p></body></html>"))),
               keys("Tab", "Tab"), typed("12"), keys("alt+v"), window_opens("Preview"),
               keys("F1"), answer_box("Help", "Return", window_stays=False), still_running()]),
    "help_contents_opens_the_viewer": Case(
        doc="Help, Contents finds the program's own help file and shows it",
        steps=[from_menu("alt+h", "c"), window_opens("VB Alertsmith Help"), still_running()]),
    "exit_program_ok_ends_with_status_0": Case(
        doc="Exit Program answered with OK ends the process with status 0",
        steps=[typed("Bye"), keys("alt+e"),
               answer_box("Exit Program", "Return", window_stays=False), ends_with_status(0)]),
    "exit_program_cancel_keeps_window": Case(
        doc="Exit Program answered with Esc (Cancel) leaves the window working",
        steps=[typed("Stay"), keys("alt+e"), answer_box("Exit Program", "Escape"),
               still_running(), keys("alt+c"), clipboard_is('msgbox "Stay", 0,""')]),
}


def run(program, name):
    case = CASES[name]
    with DesktopSession(program, window_manager=case.window_manager) as session:
        session.start_program(*case.args)
        win = session.main_window()
        for step in case.steps:
            step(session, win)


SKIPPED = 77   # the status CTest takes for a skipped case


class Skip(Exception):
    """The case cannot run on this machine; the message says why."""


def main(argv, doc=__doc__, cases=None, run_case=None):
    """The command line of a cases script: --list, or PROGRAM CASE (status 0 passed,
    1 failed, SKIPPED when run_case raised Skip)."""
    cases = CASES if cases is None else cases
    run_case = run_case or run
    if argv[1:] == ["--list"]:
        print("\n".join(cases))
        return 0
    if len(argv) != 3 or argv[2] not in cases:
        print(doc, file=sys.stderr)
        print("cases: " + ", ".join(cases), file=sys.stderr)
        return 2
    try:
        run_case(argv[1], argv[2])
    except Skip as reason:
        print(f"SKIP {argv[2]}: {reason}")
        return SKIPPED
    except E2EFailure as failure:
        print(f"FAIL {argv[2]}: {failure}", file=sys.stderr)
        return 1
    print(f"ok {argv[2]}: {cases[argv[2]].doc}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
