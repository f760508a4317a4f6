#!/usr/bin/env python3
"""`alertsmith.exe --edit` under Wine, as an editor on Windows runs it: the text
on standard input, the window worked with keys, then the bytes of standard
output, standard error and the exit status, exactly. The cases share the test
run's desktop and Wine prefix, as the other end-to-end cases of the Windows
program do.

  win32_edit_cases.py --list                 the names of the cases
  win32_edit_cases.py PROGRAM.exe CASE       runs one case; DISPLAY names the
                                             desktop, WINEPREFIX the prefix
"""

import os
import shlex
import signal
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
sys.path.insert(0, HERE)

from desktop_session import E2EFailure, wait_for  # noqa: E402
import e2e_cases  # noqa: E402
import edit_cases  # noqa: E402
from edit_cases import CANCELLED, SUB, Case, kill_window_process  # noqa: E402
from e2e_cases import answer_box, keys, typed  # noqa: E402
from win32_e2e_cases import WineSession, windows_path  # noqa: E402

NPPEXEC_SCRIPT = os.path.join(ROOT, "editors", "notepad++", "AlertsmithEdit.txt")


# The cases that mean the same on both systems, as the Linux program's edit
# cases write them; the rest differ in line ends or in how a window is closed.
SHARED = [
    "copy_code_replaces_the_call",
    "libreoffice_and_omit_default",
    "exit_program_cancels",
    "unreadable_call_opens_no_window",
    "input_box_call_edited_in_its_builder",
]

CASES = {name: edit_cases.CASES[name] for name in SHARED}
CASES.update({
    "statement_with_constants_keeps_lf": Case(
        doc="--style constants; a statement stays a statement; LF line ends stay LF",
        args=["--style", "constants"],
        text=b"\tMsgBox \"Saved.\", vbInformation, \"Backup\"\nx = 1\n",
        steps=[keys("alt+c")],
        output=(b"\tmsgbox \"Saved.\", vbOKOnly + vbInformation + vbDefaultButton1 + "
                b"vbApplicationModal, \"Backup\"\nx = 1\n"),
        status=0),
    "no_call_adds_a_line": Case(
        doc="A text with no call and no final line break: the call on a line of its own",
        text=b"Sub A()\r\n    Dim x",
        steps=[typed("Hello"), keys("alt+c")],
        output=b"Sub A()\r\n    Dim x\r\n    msgbox \"Hello\", 0,\"\"",
        status=0),
    "select_case_replaces_the_statement": Case(
        doc="Copy as Select Case replaces a call that stands alone as a statement",
        text=b"MsgBox \"Which?\", vbYesNoCancel\r\n",
        steps=[keys("alt+x", "s")],
        output=(b"Select Case msgbox(\"Which?\", 3,\"\")\r\n    Case vbYes\r\n\r\n    Case vbNo\r\n"
                b"\r\n    Case vbCancel\r\n\r\nEnd Select\r\n"),
        status=0),
    "close_cancels": Case(
        doc="The window's close command (Alt+F4): the text unchanged, the cancel status",
        text=SUB,
        steps=[typed("Changed"), keys("alt+F4")],
        output=SUB,
        status=CANCELLED),
    "input_box_builder_closed_cancels": Case(
        doc="The InputBox Builder of an InputBox call closed (Alt+F4): the text unchanged, the "
            "cancel status",
        text=b"x = InputBox(\"Age?\")\r\n",
        steps=[typed("Changed"), keys("alt+F4")],
        output=b"x = InputBox(\"Age?\")\r\n",
        status=CANCELLED,
        title="InputBox Builder"),
    "window_killed_gives_the_text_back": Case(
        doc="The window's process ended from outside while it is open: the text unchanged, "
            "said, status 1",
        text=SUB,
        steps=[typed("Changed"), kill_window_process()],
        output=SUB,
        # Followed by the process's exit code, if it has one.
        error=b"alertsmith: the window ended unexpectedly",
        status=1),
    "window_goes_with_the_started_process": Case(
        doc="The process the editor started ended from outside (as the editor may end it): "
            "the window goes too, and stays behind for nobody",
        text=SUB,
        steps=[typed("Changed"), lambda s, win: end_the_started_process(s, win)],
        output=b"",
        status=-9),
})
# Standard error begins so, and ends the line after.
ERROR_BEGINS = {"window_killed_gives_the_text_back"}

# The same through the console companion, as a Command Prompt runs it.
THROUGH_COM = ["copy_code_replaces_the_call", "exit_program_cancels",
               "unreadable_call_opens_no_window", "window_killed_gives_the_text_back"]
for _name in THROUGH_COM:
    CASES[_name + "_through_com"] = CASES[_name]
    if _name in ERROR_BEGINS:
        ERROR_BEGINS.add(_name + "_through_com")


def end_the_started_process(session, win):
    os.kill(session.app.proc.pid, signal.SIGKILL)
    session.wait_window_gone(win, what="the window to go with the process that started it")


class WineWindowProcess(edit_cases.WindowProcess):
    """The window is that of a process of its own; under Wine it is no child of the
    one started as the system sees it, and is found by its window instead (the
    cases take their turns on the desktop: the one window of that name is this one)."""

    def __init__(self, session, proc):
        self._session = session
        super().__init__(proc)

    def _child(self, pid):
        found = self._session._run(["xdotool", "search", "--onlyvisible", "--name",
                                    "^Alertsmith$"], check=False).split()
        if not found:
            return None
        owner = self._session._run(["xdotool", "getwindowpid", found[-1]], check=False).strip()
        return int(owner) if owner.isdigit() and int(owner) != pid else None


def nppexec_command(program, given, out):
    """The command line of the Notepad++ script, its variables set as NppExec sets them."""
    with open(NPPEXEC_SCRIPT, encoding="utf-8") as f:
        lines = [line.strip() for line in f if line.strip().startswith("cmd /c start")]
    if len(lines) != 1:
        raise E2EFailure(f"the script has {len(lines)} lines that start the program, not one")
    line = (lines[0].replace("$(ALERTSMITH)", windows_path(program))
            .replace("$(IN)", windows_path(given)).replace("$(OUT)", windows_path(out)))
    # As words for Wine, which quotes each again for cmd: a quoted word without
    # blanks in it is the same word unquoted ("" the empty title of start).
    words = shlex.split(line[len("cmd /c "):], posix=False)
    if any(" " in w for w in words):
        raise E2EFailure(f"a path with blanks cannot be handed to cmd this way: {words}")
    return [w[1:-1] if len(w) >= 2 and w[0] == w[-1] == '"' else w for w in words]


def run_nppexec_script(program):
    """The script's own command line under Wine's cmd: it waits for the window, passes the
    exit status on, and the file it reads back holds the edited text."""
    with WineSession(program, window_manager=True) as session:
        scratch = session._tmp.name
        given = os.path.join(scratch, "alertsmith-edit-in.txt")
        out = os.path.join(scratch, "alertsmith-edit-out.txt")
        with open(given, "wb") as f:
            f.write(b"    x = MsgBox(\"Hi\", 4) ' ask\r\n")
        session.app = session._spawn(
            "cmd", [os.path.join(ROOT, "tools", "wine-run.sh"), session.env["WINEPREFIX"],
                    "cmd", "/c", *nppexec_command(program, given, out)], env=session.env)

        def window():
            found = session._run(["xdotool", "search", "--onlyvisible", "--name", "^Alertsmith$"],
                                 check=False).split()
            return found[-1] if found else None
        win = wait_for(window, 20.0, 'the window "Alertsmith"')
        session.wait_focused(win, 'the window "Alertsmith"')
        if os.path.exists(out) and os.path.getsize(out) != 0:
            raise E2EFailure("the output file was written before the edit ended")
        if session.app.poll() is not None:
            raise E2EFailure("the command line did not wait for the window")
        session.keys("alt+t")
        session.type("Ask")
        session.keys("alt+c")
        status = session.wait_exit(20.0)
        with open(out, "rb") as f:
            output = f.read()
        expected = b"    x = msgbox(\"Hi\", 4,\"Ask\") ' ask\r\n"
        if output != expected:
            raise E2EFailure(f"the file read back\n  expected: {expected!r}\n  got:      {output!r}")
        if status != 0:
            raise E2EFailure(f"exit status {status}, expected 0")


def run(program, name):
    if name == NPPEXEC_CASE:
        run_nppexec_script(program)
        return
    case = CASES[name]
    with WineSession(program, window_manager=True) as session:
        scratch = session._tmp.name
        given_path = os.path.join(scratch, "input")
        with open(given_path, "wb") as f:
            f.write(case.text)
        out_path = os.path.join(scratch, "edit.out")
        err_path = os.path.join(scratch, "edit.err")
        with open(given_path, "rb") as given, open(out_path, "wb") as out, \
                open(err_path, "wb") as err:
            if name.endswith("_through_com"):
                program = os.path.splitext(program)[0] + ".com"
            started = session._spawn(
                "alertsmith", [os.path.join(ROOT, "tools", "wine-run.sh"),
                               session.env["WINEPREFIX"], program, "--edit", *case.args],
                env=session.env, stdin=given, stdout=out, stderr=err)
            session.app = WineWindowProcess(session, started) if case.window else started
        if case.window:
            win = (session.main_window() if case.title == "Alertsmith"
                   else session.wait_window(case.title, session.startup_timeout))
            for step in case.steps:
                step(session, win)
        status = session.wait_exit(20.0)
        with open(out_path, "rb") as f:
            output = f.read()
        with open(err_path, "rb") as f:
            error = f.read()
        if output != case.output:
            raise E2EFailure(f"standard output\n  expected: {case.output!r}\n  got:      {output!r}")
        if name in ERROR_BEGINS:
            if error.startswith(case.error) and error.endswith(b"\n") and error.count(b"\n") == 1:
                error = case.error
        if error != case.error:
            raise E2EFailure(f"standard error\n  expected: {case.error!r}\n  got:      {error!r}")
        if status != case.status:
            raise E2EFailure(f"exit status {status}, expected {case.status}")


NPPEXEC_CASE = "notepad_plus_plus_script_command"
LISTED = dict(CASES)
LISTED[NPPEXEC_CASE] = Case(
    doc="The NppExec script's command line under Wine's cmd waits for the window and reads "
        "back the edited text", text=b"", steps=[], output=b"", status=0)

if __name__ == "__main__":
    sys.exit(e2e_cases.main(sys.argv, doc=__doc__, cases=LISTED, run_case=run))
