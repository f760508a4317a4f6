#!/usr/bin/env python3
"""Real Vim and Neovim in tmux, filtering VB code through `alertsmith --edit`
on a real X server: the plugin's :AlertsmithEdit under 'shell' set to sh and to
fish (the plugin must not care), and the plain filter :.!alertsmith --edit.
The window is worked with keys; what counts is the file the editor writes and
the messages it keeps (:messages).

  vim_cases.py --list            the names of the cases, one a line
  vim_cases.py PROGRAM CASE      runs one case against PROGRAM
"""

import os
import shlex
import shutil
import subprocess
import sys
from dataclasses import dataclass, replace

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
    window_keys: list  # what the user presses in the window; None: no window opens
    written: bytes     # the file as the editor writes it afterwards
    message: str = ""  # a line :messages must hold afterwards
    editor: str = "vim"
    shell: str = "sh"


CONTINUED = Case(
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
             b"End Sub\n"))

CANCEL = Case(
    doc="The window closed by Exit Program!: the buffer as it was, the cancel kept in :messages",
    text=b"MsgBox \"Keep me\"\r\nx = 1\r\n",
    cursor=1,
    command="AlertsmithEdit",
    window_keys=[["type", "Changed"], ["alt+e"], ["box", "Exit Program", "Return"]],
    written=b"MsgBox \"Keep me\"\r\nx = 1\r\n",
    message="Alertsmith: edit cancelled, nothing changed")

UNREADABLE = Case(
    doc="A call the program cannot read: no window, the buffer as it was, the buffer's line "
        "number in the message",
    text=b"Sub A()\n  MsgBox strMessage\nEnd Sub\n",
    cursor=2,
    command="AlertsmithEdit",
    window_keys=None,
    written=b"Sub A()\n  MsgBox strMessage\nEnd Sub\n",
    message="Alertsmith: Not understood at line 2, column 10: strMessage")

CASES = {}
for editor in ("vim", "nvim"):
    for shell in ("sh", "fish"):
        CASES[f"{editor}_{shell}_plugin_edits_a_continued_call"] = replace(
            CONTINUED, editor=editor, shell=shell,
            doc=f"{editor}, 'shell' {shell}: " + CONTINUED.doc)
CASES["vim_fish_plugin_cancel_leaves_the_buffer"] = replace(CANCEL, shell="fish")
CASES["nvim_sh_plugin_cancel_leaves_the_buffer"] = replace(CANCEL, editor="nvim")
CASES["vim_sh_plugin_unreadable_call_names_the_buffer_line"] = UNREADABLE
CASES["nvim_fish_plugin_unreadable_call_names_the_buffer_line"] = replace(
    UNREADABLE, editor="nvim", shell="fish")
CASES["vim_plain_filter_of_a_line"] = Case(
    doc=":.!alertsmith --edit on a line: the call replaced, the rest of the line kept",
    text=b"If MsgBox(\"Delete?\", vbYesNo Or vbExclamation) = vbYes Then Kill f\nEnd\n",
    cursor=1,
    command=".!{program} --edit",
    window_keys=[["alt+c"]],
    written=b"If msgbox(\"Delete?\", 52,\"\") = vbYes Then Kill f\nEnd\n")
CASES["vim_ctrl_c_in_the_plain_filter_keeps_the_line"] = Case(
    doc=":2!alertsmith --edit, then Ctrl+C in Vim while the window is open: line 2 stays "
        "(Vim takes the one line on standard error into the buffer, before it)",
    text=b"Sub A()\n    MsgBox \"Keep me\"\nEnd Sub\n",
    cursor=2,
    command="2!{program} --edit",
    window_keys=[["type", "Changed"], ["editor", "C-c"]],
    written=(b"Sub A()\nalertsmith: the edit was stopped (Interrupt): the text is unchanged\n"
             b"    MsgBox \"Keep me\"\nEnd Sub\n"))


def find_alertsmith(session, title="Alertsmith"):
    out = session._run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"], check=False)
    ids = [w for w in out.split() if w.isdigit()]
    return ids[-1] if ids else None


def run(program, name):
    case = CASES[name]
    shell = shutil.which(case.shell)
    for tool in (case.editor, "tmux", case.shell):
        if shutil.which(tool) is None:
            raise Skip(f"{tool} is not installed")
    with DesktopSession(program, window_manager=True) as session:
        path = session.scratch_file("code.bas", case.text)
        messages = session.scratch_file("messages.txt")
        socket = session.scratch_file("tmux.sock")
        os.unlink(socket)
        # The editor takes 'shell' from $SHELL, as it does for a user whose login shell it is.
        env = dict(session.env, TERM="xterm", SHELL=shell,
                   PATH=os.path.dirname(program) + ":" + os.environ["PATH"])
        editor = [case.editor, "-u", "NONE", "-i", "NONE", "-n"]
        if case.editor == "vim":
            editor.append("-N")
        editor += ["--cmd", f"set rtp^={PLUGIN}", "--cmd", "runtime plugin/alertsmith.vim",
                   "-c", f"let g:alertsmith_program = {vim_string(program)}",
                   "-c", f"call cursor({case.cursor}, 1)", path]
        tmux = ["tmux", "-S", socket, "-f", "/dev/null"]
        subprocess.run(tmux + ["new-session", "-d", "-x", "160", "-y", "40",
                               " ".join(shlex.quote(a) for a in editor)],
                       env=env, check=True, timeout=15)
        try:
            def screen():
                return subprocess.run(tmux + ["capture-pane", "-p"], env=env, capture_output=True,
                                      timeout=5).stdout.decode(errors="replace")

            def send(command):
                subprocess.run(tmux + ["send-keys", ":" + command, "Enter"], env=env, check=True,
                               timeout=5)
            wait_for(lambda: "code.bas" in screen(), 10.0, "the editor to show the file")
            send(f"set shell? | if &shell !=# {vim_string(shell)} | cquit | endif")
            send(case.command.format(program=program))
            if case.window_keys is not None:
                work_the_window(session, case.window_keys,
                                lambda key: subprocess.run(tmux + ["send-keys", key], env=env,
                                                           check=True, timeout=5))
            if case.window_keys and any(step[0] == "editor" for step in case.window_keys):
                # A key to the editor (Ctrl+C) makes it drop what is typed ahead
                # once the filter returns: the next commands wait for it to show
                # the result, or to ask for Enter first.
                shown = [line for line in case.written.decode().splitlines() if line.strip()]

                def back():
                    now = screen()
                    return "Press ENTER" in now or all(line in now for line in shown)
                try:
                    wait_for(back, 20.0, "the editor to show the edit's result")
                except E2EFailure as failure:
                    raise E2EFailure(f"{failure}; the editor's screen:\n{screen()}") from None
            # The edit has returned once the editor takes commands again.
            send(f"redir! > {messages} | silent messages | redir END")
            send("wq")
            try:
                wait_for(lambda: subprocess.run(tmux + ["has-session"], env=env,
                                                capture_output=True).returncode != 0,
                         20.0, "the editor to write the file and end")
            except E2EFailure as failure:
                raise E2EFailure(f"{failure}; the editor's screen:\n{screen()}") from None
        finally:
            subprocess.run(tmux + ["kill-server"], env=env, capture_output=True, timeout=5)
        with open(path, "rb") as f:
            written = f.read()
        if written != case.written:
            raise E2EFailure(f"the file {case.editor} wrote\n  expected: {case.written!r}\n"
                             f"  got:      {written!r}")
        with open(messages, encoding="utf-8", errors="replace") as f:
            kept = [line.strip() for line in f.read().splitlines()]
        said = [line for line in kept if line.startswith("Alertsmith")]
        if said != ([case.message] if case.message else []):
            raise E2EFailure(f":messages\n  expected: {case.message!r}\n  got:      {kept!r}")


def work_the_window(session, window_keys, editor_key=None):
    win = wait_for(lambda: find_alertsmith(session), 20.0, 'the window "Alertsmith"')
    session.wait_focused(win, 'the window "Alertsmith"')
    for step in window_keys:
        if step[0] == "editor":
            editor_key(step[1])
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


def vim_string(text):
    return "'" + text.replace("'", "''") + "'"


if __name__ == "__main__":
    sys.exit(main(sys.argv, doc=__doc__, cases=CASES, run_case=run))
