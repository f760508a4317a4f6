#!/usr/bin/env python3
"""Real Vim in tmux, filtering VB code through `alertsmith --edit` on a real X
server: the plugin's :AlertsmithEdit and the plain filter :.!alertsmith --edit.
The window is worked with keys; what counts is the file Vim writes.

  vim_cases.py --list            the names of the cases, one a line
  vim_cases.py PROGRAM CASE      runs one case against PROGRAM
"""

import os
import shlex
import subprocess
import sys
from dataclasses import dataclass

from desktop_session import DesktopSession, E2EFailure, wait_for
from e2e_cases import Skip, main

PLUGIN = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                       "..", "..", "editors", "vim"))


@dataclass
class Case:
    doc: str
    text: bytes
    cursor: int        # the line the cursor is put on
    command: str       # the Ex command typed, {program} the program's path
    window_keys: list  # what the user presses in the window
    written: bytes     # the file as Vim writes it afterwards


CASES = {
    "plugin_edits_a_continued_call": Case(
        doc=":AlertsmithEdit takes the call's continuation lines and puts back only the text",
        text=(b"Sub A()\n"
              b"    x = MsgBox(\"Save \" & _\n"
              b"        \"changes?\", vbYesNo)\n"
              b"End Sub\n"),
        cursor=3,
        command="AlertsmithEdit",
        window_keys=[["alt+t"], ["type", "Confirm"], ["alt+c"]],
        written=(b"Sub A()\n"
                 b"    x = msgbox(\"Save changes?\", 4,\"Confirm\")\n"
                 b"End Sub\n")),
    "plugin_cancel_leaves_the_buffer": Case(
        doc="The window closed by Exit Program!: the buffer as it was",
        text=b"MsgBox \"Keep me\"\r\nx = 1\r\n",
        cursor=1,
        command="AlertsmithEdit",
        window_keys=[["type", "Changed"], ["alt+e"], ["box", "Exit Program", "Return"]],
        written=b"MsgBox \"Keep me\"\r\nx = 1\r\n"),
    "plain_filter_of_a_line": Case(
        doc=":.!alertsmith --edit on a line: the call replaced, the rest of the line kept",
        text=b"If MsgBox(\"Delete?\", vbYesNo Or vbExclamation) = vbYes Then Kill f\nEnd\n",
        cursor=1,
        command=".!{program} --edit",
        window_keys=[["alt+c"]],
        written=b"If msgbox(\"Delete?\", 52,\"\") = vbYes Then Kill f\nEnd\n"),
    "ctrl_c_in_vim_keeps_the_line": Case(
        doc=":2!alertsmith --edit, then Ctrl+C in Vim while the window is open: line 2 stays "
            "(Vim takes the one line on standard error into the buffer, before it)",
        text=b"Sub A()\n    MsgBox \"Keep me\"\nEnd Sub\n",
        cursor=2,
        command="2!{program} --edit",
        window_keys=[["type", "Changed"], ["vim", "C-c"]],
        written=(b"Sub A()\nalertsmith: the edit was stopped (Interrupt): the text is unchanged\n"
                 b"    MsgBox \"Keep me\"\nEnd Sub\n")),
}


def find_alertsmith(session, title="Alertsmith"):
    out = session._run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"], check=False)
    ids = [w for w in out.split() if w.isdigit()]
    return ids[-1] if ids else None


def run(program, name):
    case = CASES[name]
    for tool in ("vim", "tmux"):
        if subprocess.run(["sh", "-c", f"command -v {tool}"], capture_output=True).returncode:
            raise Skip(f"{tool} is not installed")
    with DesktopSession(program, window_manager=True) as session:
        path = session.scratch_file("code.bas", case.text)
        socket = session.scratch_file("tmux.sock")
        os.unlink(socket)
        env = dict(session.env, TERM="xterm", PATH=os.path.dirname(program) + ":" + os.environ["PATH"])
        vim = ["vim", "-N", "-u", "NONE", "-i", "NONE", "-n",
               "--cmd", f"set rtp^={PLUGIN}", "--cmd", "runtime plugin/alertsmith.vim",
               "-c", f"let g:alertsmith_program = {vim_string(program)}",
               "-c", f"call cursor({case.cursor}, 1)", path]
        tmux = ["tmux", "-S", socket, "-f", "/dev/null"]
        subprocess.run(tmux + ["new-session", "-d", "-x", "160", "-y", "40",
                               " ".join(shlex.quote(a) for a in vim)],
                       env=env, check=True, timeout=15)
        try:
            def screen():
                return subprocess.run(tmux + ["capture-pane", "-p"], env=env, capture_output=True,
                                      timeout=5).stdout.decode(errors="replace")
            wait_for(lambda: "code.bas" in screen(), 10.0, "Vim to show the file")
            command = case.command.format(program=program)
            subprocess.run(tmux + ["send-keys", ":" + command, "Enter"], env=env, check=True,
                           timeout=5)
            win = wait_for(lambda: find_alertsmith(session), 20.0, 'the window "Alertsmith"')
            session.wait_focused(win, 'the window "Alertsmith"')
            for step in case.window_keys:
                if step[0] == "vim":
                    subprocess.run(tmux + ["send-keys", step[1]], env=env, check=True, timeout=5)
                elif step[0] == "type":
                    session._run(["xdotool", "type", "--clearmodifiers", "--delay", "15", step[1]])
                elif step[0] == "box":
                    box = wait_for(lambda: find_alertsmith(session, step[1]), 10.0,
                                   f'the box "{step[1]}"')
                    session.wait_focused(box, f'the box "{step[1]}"')
                    session._run(["xdotool", "key", "--clearmodifiers", step[2]])
                else:
                    session._run(["xdotool", "key", "--clearmodifiers", *step])
            wait_for(lambda: find_alertsmith(session) is None, 10.0, "the window to close")
            # The filter has returned once Vim takes commands again.
            subprocess.run(tmux + ["send-keys", ":wq", "Enter"], env=env, check=True, timeout=5)
            wait_for(lambda: subprocess.run(tmux + ["has-session"], env=env,
                                            capture_output=True).returncode != 0,
                     10.0, "Vim to write the file and end")
        finally:
            subprocess.run(tmux + ["kill-server"], env=env, capture_output=True, timeout=5)
        with open(path, "rb") as f:
            written = f.read()
        if written != case.written:
            raise E2EFailure(f"the file Vim wrote\n  expected: {case.written!r}\n"
                             f"  got:      {written!r}")


def vim_string(text):
    return "'" + text.replace("'", "''") + "'"


if __name__ == "__main__":
    sys.exit(main(sys.argv, doc=__doc__, cases=CASES, run_case=run))
