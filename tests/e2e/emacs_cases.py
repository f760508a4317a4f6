#!/usr/bin/env python3
"""Real Emacs (in batch mode) editing VB code with editors/emacs/alertsmith.el
against the real program on a real X server: M-x alertsmith-edit on the
statement at point or on the region, the window worked with keys. What counts
is the file Emacs saves, one undo taking the edit back, the message shown and
the program's standard error in its buffer of its own.

  emacs_cases.py --list            the names of the cases, one a line
  emacs_cases.py PROGRAM CASE      runs one case against PROGRAM
"""

import json
import os
import shutil
import subprocess
import sys
from dataclasses import dataclass

from desktop_session import DesktopSession, E2EFailure
from e2e_cases import Skip, main
from vim_cases import work_the_window

LISP = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                     "..", "..", "editors", "emacs"))


@dataclass
class Case:
    doc: str
    text: bytes
    cursor: int          # the line point is put on
    region: tuple = None  # (first line, line after the last): the region made active
    window_keys: list = None  # None: no window opens
    written: bytes = None  # the file as Emacs saves it; None: as it was
    message: str = ""    # the last message that starts with "Alertsmith"
    errors: str = ""     # the buffer *Alertsmith* afterwards


CASES = {
    "statement_with_continuations_crlf": Case(
        doc="The statement at point with its continuation lines replaced; CR LF kept; one "
            "undo takes it back",
        text=(b"Sub A()\r\n"
              b"    x = MsgBox(\"Save \" & _\r\n"
              b"        \"changes?\", vbYesNo)\r\n"
              b"End Sub\r\n"),
        cursor=3,
        window_keys=[["alt+t"], ["type", "Confirm"], ["alt+c"]],
        written=(b"Sub A()\r\n"
                 b"    x = msgbox(\"Save changes?\", 4,\"Confirm\")\r\n"
                 b"End Sub\r\n"),
        message="Alertsmith: call replaced"),
    "region_without_a_call_gets_one_after_it": Case(
        doc="The region's lines hold no call: the new call on a line of its own after them",
        text=b"Sub A()\n    Dim x\nEnd Sub\n",
        cursor=1,
        region=(1, 3),
        window_keys=[["type", "Hello"], ["alt+c"]],
        written=b"Sub A()\n    Dim x\n    msgbox \"Hello\", 0,\"\"\nEnd Sub\n",
        message="Alertsmith: call replaced"),
    "exit_program_leaves_the_buffer": Case(
        doc="The window closed by Exit Program!: the buffer as it was, the edit said cancelled",
        text=b"MsgBox \"Keep me\"\r\nx = 1\r\n",
        cursor=1,
        window_keys=[["type", "Changed"], ["alt+e"], ["box", "Exit Program", "Return"]],
        message="Alertsmith: edit cancelled, nothing changed"),
    "unreadable_call_in_the_error_buffer": Case(
        doc="A call the program cannot read: no window, the buffer as it was, the buffer's line "
            "in the message and the program's own words in *Alertsmith*",
        text=b"Sub A()\n  MsgBox strMessage\nEnd Sub\n",
        cursor=2,
        message="Alertsmith: Not understood at line 2, column 10: strMessage",
        errors="Not understood at line 1, column 10: strMessage\n"),
}


def lisp_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def driver(program, path, report, case):
    """What the user does in Emacs, as Lisp: the edit as one command, then the file saved
    and one undo tried; the outcome written to `report`, one item a line."""
    region = ""
    if case.region:
        first, after = case.region
        region = (f"(goto-char (point-min)) (forward-line {first - 1}) (set-mark (point)) "
                  f"(forward-line {after - first}) (activate-mark) ")
    return f"""
(progn
  (setq alertsmith-program {lisp_string(program)})
  (transient-mark-mode 1)
  (find-file {lisp_string(path)})
  (buffer-enable-undo)
  (goto-char (point-min)) (forward-line {case.cursor - 1})
  {region}
  (let ((before (buffer-string)) said)
    (undo-boundary)
    (call-interactively #'alertsmith-edit)
    (undo-boundary)
    (when (buffer-modified-p) (save-buffer))
    (with-current-buffer "*Messages*"
      (goto-char (point-max))
      (when (re-search-backward "^Alertsmith.*$" nil t) (setq said (match-string 0))))
    (let ((changed (not (string= before (buffer-string)))) undone)
      (when changed
        (let ((last-command nil)) (undo))
        (setq undone (string= before (buffer-string))))
      (require 'json)
      (let ((coding-system-for-write 'utf-8-unix))
        (with-temp-file {lisp_string(report)}
          (insert (json-encode
                   (vector (or said "")
                           (if (get-buffer "*Alertsmith*")
                               (with-current-buffer "*Alertsmith*" (buffer-string)) "")
                           (if changed (if undone "undone" "not undone") "unchanged")))))))))
"""


def run(program, name):
    case = CASES[name]
    for tool in ("emacs",):
        if shutil.which(tool) is None:
            raise Skip(f"{tool} is not installed")
    with DesktopSession(program, window_manager=True) as session:
        path = session.scratch_file("code.bas", case.text)
        report = session.scratch_file("report.el")
        emacs = session._spawn("emacs", [
            "emacs", "--batch", "-Q", "-L", LISP, "-l", "alertsmith",
            "--eval", driver(program, path, report, case)], env=session.env)
        if case.window_keys is not None:
            work_the_window(session, case.window_keys, editor_key=None)
        try:
            status = emacs.wait(30)
        except subprocess.TimeoutExpired:
            raise E2EFailure("Emacs did not end within 30 s") from None
        if status != 0:
            raise E2EFailure(f"Emacs ended with status {status}:\n{session.log_of('emacs')}")
        with open(path, "rb") as f:
            written = f.read()
        expected = case.text if case.written is None else case.written
        if written != expected:
            raise E2EFailure(f"the file Emacs saved\n  expected: {expected!r}\n"
                             f"  got:      {written!r}")
        said, errors, undo = read_report(report)
        wanted_undo = "unchanged" if case.written is None else "undone"
        if (said, errors, undo) != (case.message, case.errors, wanted_undo):
            raise E2EFailure("message, *Alertsmith*, undo\n"
                             f"  expected: {(case.message, case.errors, wanted_undo)!r}\n"
                             f"  got:      {(said, errors, undo)!r}\n{session.log_of('emacs')}")


def read_report(path):
    """The message, the error buffer and the undo's outcome, as the driver wrote them."""
    try:
        with open(path, encoding="utf-8") as f:
            return tuple(json.load(f))
    except (OSError, ValueError) as error:
        raise E2EFailure(f"no report from Emacs: {error}") from None


if __name__ == "__main__":
    sys.exit(main(sys.argv, doc=__doc__, cases=CASES, run_case=run))
