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
import sys
from dataclasses import dataclass, field

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
sys.path.insert(0, HERE)

from desktop_session import E2EFailure  # noqa: E402
import e2e_cases  # noqa: E402
from e2e_cases import answer_box, keys, typed  # noqa: E402
from win32_e2e_cases import WineSession  # noqa: E402

CANCELLED = 3


@dataclass
class Case:
    doc: str
    text: bytes
    steps: list
    output: bytes
    status: int
    args: list = field(default_factory=list)
    error: bytes = b""
    window: bool = True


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
    "exit_program_cancels": Case(
        doc="Exit Program! answered OK: the text unchanged, the cancel status",
        text=b"MsgBox \"a\"",
        steps=[keys("alt+e"), answer_box("Exit Program", "Return", window_stays=False)],
        output=b"MsgBox \"a\"",
        status=CANCELLED),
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
    with WineSession(program, window_manager=True) as session:
        scratch = session._tmp.name
        given_path = os.path.join(scratch, "input")
        with open(given_path, "wb") as f:
            f.write(case.text)
        out_path = os.path.join(scratch, "edit.out")
        err_path = os.path.join(scratch, "edit.err")
        with open(given_path, "rb") as given, open(out_path, "wb") as out, \
                open(err_path, "wb") as err:
            session.app = session._spawn(
                "alertsmith", [os.path.join(ROOT, "tools", "wine-run.sh"),
                               session.env["WINEPREFIX"], program, "--edit", *case.args],
                env=session.env, stdin=given, stdout=out, stderr=err)
        if case.window:
            win = session.main_window()
            for step in case.steps:
                step(session, win)
        status = session.wait_exit(20.0)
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
    sys.exit(e2e_cases.main(sys.argv, doc=__doc__, cases=CASES, run_case=run))
