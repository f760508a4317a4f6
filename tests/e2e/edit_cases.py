#!/usr/bin/env python3
"""End-to-end runs of `alertsmith --edit`, as an editor runs it: the text on
standard input, the window worked with keys on a real X server, and then the
bytes of standard output, standard error and the exit status, exactly.

  edit_cases.py --list            the names of the cases, one a line
  edit_cases.py PROGRAM CASE      runs one case against PROGRAM
"""

import ctypes
import os
import signal
import sys
from dataclasses import dataclass, field

from desktop_session import DesktopSession, E2EFailure, wait_for
from e2e_cases import answer_box, editor_copies, keys, main, typed

CANCELLED = 3  # the documented status of an edit closed without Copy Code


def close_window():
    """The window's own close command (its close button), as the window manager sends it:
    WM_DELETE_WINDOW."""
    def step(s, win):
        x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.c_void_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                        ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                        ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                        ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
                        ("pad", ctypes.c_long * 12)]
        display = x11.XOpenDisplay(s.display.encode())
        if not display:
            raise E2EFailure(f"cannot open display {s.display}")
        try:
            event = ClientMessage()
            event.type = 33  # ClientMessage
            event.window = int(win)
            event.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
            event.format = 32
            event.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
            event.data[1] = 0  # CurrentTime
            x11.XSendEvent(display, int(win), 0, 0, ctypes.byref(event))
            x11.XFlush(display)
        finally:
            x11.XCloseDisplay(display)
    return step


class WindowProcess:
    """The program as the desktop sees it: the edit runs its window in a child process,
    whose id the window carries; the program is the process that was started, and it ends
    when that does."""

    def __init__(self, proc):
        self.proc = proc
        self.pid = wait_for(lambda: self._child(proc.pid) or proc.poll() is not None, 20.0,
                            "the window's process to start")
        if self.pid is True:
            self.pid = proc.pid

    @staticmethod
    def _child(pid):
        try:
            with open(f"/proc/{pid}/task/{pid}/children") as f:
                children = f.read().split()
        except OSError:
            return None
        return int(children[0]) if children else None

    @property
    def returncode(self):
        return self.proc.returncode

    def poll(self):
        return self.proc.poll()

    def wait(self, timeout=None):
        return self.proc.wait(timeout)


def kill_window_process():
    """The window's process ends at once, as a crash would end it."""
    def step(s, win):
        os.kill(s.app.pid, signal.SIGKILL)
    return step


def destroy_window():
    """Another program destroys the window outright (`xdotool windowclose`)."""
    def step(s, win):
        s._run(["xdotool", "windowclose", str(win)])
    return step


def signal_program(number):
    """A signal to the program that was started (the editor's timeout, kill or hang-up)."""
    def step(s, win):
        s.app.proc.send_signal(number)
    return step


@dataclass
class Case:
    doc: str
    text: bytes
    steps: list
    output: bytes            # standard output, exactly
    status: int
    args: list = field(default_factory=list)
    error: bytes = b""       # standard error, exactly
    window: bool = True      # whether a window opens at all
    env: dict = field(default_factory=dict)  # changes to the environment; None unsets
    title: str = "Alertsmith"  # the window the edit opens with the keyboard


SUB = (b"Sub Save_Click()\r\n"
       b"    If MsgBox(\"Save changes?\", vbYesNo + vbQuestion, \"Confirm\") = vbYes Then Save ' ask\r\n"
       b"End Sub\r\n")

CASES = {
    "copy_code_replaces_the_call": Case(
        doc="Copy Code ends the edit: the call replaced in place, every other byte as it came",
        text=SUB,
        steps=[keys("alt+t"), typed("Sure?"), keys("alt+c")],
        output=(b"Sub Save_Click()\r\n"
                b"    If msgbox(\"Save changes?\", 36,\"Sure?\") = vbYes Then Save ' ask\r\n"
                b"End Sub\r\n"),
        status=0),
    "input_box_call_edited_in_its_builder": Case(
        doc="An InputBox call opens the InputBox Builder; its Copy Code replaces the call in place",
        text=b"Sub Ask()\r\n    strName = InputBox(\"Your name?\")\r\nEnd Sub\r\n",
        steps=[keys("alt+d"), typed("Bob"), keys("alt+c")],
        output=b"Sub Ask()\r\n    strName = InputBox(\"Your name?\", , \"Bob\")\r\nEnd Sub\r\n",
        status=0,
        title="InputBox Builder"),
    "statement_stays_a_statement": Case(
        doc="A statement with OK & Cancel chosen stays a statement; LF line ends stay LF",
        text=b"\tMsgBox \"Saved.\", vbInformation, \"Backup\"\nx = 1\n",
        steps=[keys("alt+b", "Down"), keys("alt+c")],
        output=b"\tmsgbox \"Saved.\", 65,\"Backup\"\nx = 1\n",
        status=0),
    "style_option_and_non_ascii": Case(
        doc="--style constants; characters outside ASCII around the call come back unchanged",
        args=["--style", "constants"],
        text="' Größe → ok\nanswer = MsgBox(\"Löschen?\", 4)\n".encode(),
        steps=[keys("alt+c")],
        output=("' Größe → ok\nanswer = msgbox(\"Löschen?\", vbYesNo + vbDefaultButton1 + "
                "vbApplicationModal, \"\")\n").encode(),
        status=0),
    "windows_1252_keeps_its_bytes": Case(
        doc="A module in the ANSI code page: the call written back in it, a character it cannot "
            "hold as ChrW(), every other byte as it came",
        text=b"Sub A()\r\n    MsgBox \"Caf\xe9\", vbYesNo, \"R\xe9sum\xe9\"\r\nEnd Sub\r\n",
        # xdotool types a character outside the keymap by remapping a key for a
        # moment; the window may read the key before it sees the new map and drop
        # it. Pasting brings the character in as an editor would, every time.
        steps=[keys("alt+t", "End"), editor_copies(" \u2713"), keys("ctrl+v"), keys("alt+c")],
        output=(b"Sub A()\r\n    msgbox \"Caf\xe9\", 4,\"R\xe9sum\xe9 \" & ChrW(&H2713)\r\n"
                b"End Sub\r\n"),
        status=0),
    "libreoffice_and_omit_default": Case(
        doc="--language libreoffice --style omit-default: the window copies as chosen",
        args=["--language", "libreoffice", "--style", "omit-default"],
        text=b"If MsgBox(\"Save?\", vbYesNo + vbQuestion) = vbYes Then\r\n",
        steps=[keys("alt+c")],
        output=b"If msgbox(\"Save?\", MB_YESNO+MB_ICONQUESTION, \"\") = vbYes Then\r\n",
        status=0),
    "no_call_adds_a_line": Case(
        doc="A text with no call: the window at its defaults, the new call on a line after it",
        text=b"Sub A()\n    Dim x\n",
        steps=[typed("Hello"), keys("alt+c")],
        output=b"Sub A()\n    Dim x\n    msgbox \"Hello\", 0,\"\"\n",
        status=0),
    "if_then_replaces_the_statement": Case(
        doc="Copy as If ... Then replaces a call that stands alone as x = MsgBox(...)",
        text=b"  x = MsgBox(\"Go on?\", vbYesNo)\n",
        steps=[keys("alt+x", "i")],
        output=b"  If msgbox(\"Go on?\", 4,\"\") = vbYes Then\n\n  Else\n\n  End If\n",
        status=0),
    "if_then_elsewhere_copies_to_the_clipboard": Case(
        doc="Copy as If ... Then inside an expression copies to the clipboard; the edit goes on",
        text=b"If MsgBox(\"Go on?\", vbYesNo) = vbYes Then Stop\n",
        steps=[keys("alt+x", "i"),
               lambda s, win: s.wait_clipboard(
                   'If msgbox("Go on?", 4,"") = vbYes Then\r\n\r\nElse\r\n\r\nEnd If'),
               keys("alt+c")],
        output=b"If msgbox(\"Go on?\", 4,\"\") = vbYes Then Stop\n",
        status=0),
    "close_button_cancels": Case(
        doc="The window closed without Copy Code: the text unchanged, the cancel status",
        text=SUB,
        steps=[typed("Changed"), close_window()],
        output=SUB,
        status=CANCELLED),
    "exit_program_cancels": Case(
        doc="Exit Program! answered OK: the text unchanged, the cancel status",
        text=b"MsgBox \"a\"",
        steps=[keys("alt+e"), answer_box("Exit Program", "Return", window_stays=False)],
        output=b"MsgBox \"a\"",
        status=CANCELLED),
    "no_display_gives_the_text_back": Case(
        doc="No display to open the window on: the text unchanged, the one line why, status 1",
        text=SUB,
        steps=[],
        output=SUB,
        error=(b"alertsmith: there is no display to show the window on (neither DISPLAY nor "
               b"WAYLAND_DISPLAY is set): start it from a desktop session\n"),
        status=1,
        window=False,
        env={"DISPLAY": None, "WAYLAND_DISPLAY": None, "QT_QPA_PLATFORM": None}),
    "window_killed_gives_the_text_back": Case(
        doc="The window's process killed while it is open: the text unchanged, said, status 1",
        text=SUB,
        steps=[typed("Changed"), kill_window_process()],
        output=SUB,
        error=b"alertsmith: the window ended unexpectedly (signal 9)\n",
        status=1),
    "window_destroyed_gives_the_text_back": Case(
        doc="The window destroyed by another program: the text unchanged, said, status 1",
        text=SUB,
        steps=[typed("Changed"), destroy_window()],
        output=SUB,
        error=b"alertsmith: the window was destroyed by another program: the text is unchanged\n",
        status=1),
    "terminated_gives_the_text_back": Case(
        doc="SIGTERM to the program while the window is open: the text unchanged, said, status 1",
        text=SUB,
        steps=[typed("Changed"), signal_program(signal.SIGTERM)],
        output=SUB,
        error=b"alertsmith: the edit was stopped (Terminated): the text is unchanged\n",
        status=1),
    "hangup_gives_the_text_back": Case(
        doc="SIGHUP to the program (its terminal gone): the text unchanged, said, status 1",
        text=SUB,
        steps=[signal_program(signal.SIGHUP)],
        output=SUB,
        error=b"alertsmith: the edit was stopped (Hangup): the text is unchanged\n",
        status=1),
    "unreadable_call_opens_no_window": Case(
        doc="A call it cannot read: no window, the text unchanged, the reason on stderr, status 1",
        text=b"MsgBox strMessage\r\n",
        steps=[],
        output=b"MsgBox strMessage\r\n",
        error=b"Not understood at line 1, column 8: strMessage\n",
        status=1,
        window=False),
}


def run(program, name):
    case = CASES[name]
    with DesktopSession(program, window_manager=True) as session:
        stdin = session.scratch_file("input", case.text)
        out_path = os.path.join(os.path.dirname(stdin), "edit.out")
        err_path = os.path.join(os.path.dirname(stdin), "edit.err")
        env = dict(session.env)
        for key, value in case.env.items():
            if value is None:
                env.pop(key, None)
            else:
                env[key] = value
        with open(stdin, "rb") as given, open(out_path, "wb") as out, open(err_path, "wb") as err:
            session.app = session._spawn("alertsmith", [program, "--edit", *case.args],
                                         env=env, stdin=given, stdout=out, stderr=err)
        if case.window:
            session.app = WindowProcess(session.app)
            win = (session.main_window() if case.title == "Alertsmith"
                   else session.wait_window(case.title, session.startup_timeout))
            for step in case.steps:
                step(session, win)
        status = session.wait_exit()
        with open(out_path, "rb") as f:
            output = f.read()
        with open(err_path, "rb") as f:
            error = f.read()
        if output != case.output:
            raise E2EFailure(f"standard output\n  expected: {case.output!r}\n  got:      {output!r}")
        if error != case.error:
            raise E2EFailure(f"standard error\n  expected: {case.error!r}\n  got:      {error!r}")
        if status != case.status:
            raise E2EFailure(f"exit status {status}, expected {case.status}")


if __name__ == "__main__":
    sys.exit(main(sys.argv, doc=__doc__, cases=CASES, run_case=run))
