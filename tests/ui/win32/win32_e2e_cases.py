#!/usr/bin/env python3
"""End-to-end runs of the Windows program under Wine, driven like the Linux one.

The cases share one X desktop (Xvfb and openbox) and one Wine prefix whose
server runs for the whole test run: Wine bridges its clipboard to the X
display its server started on, so the desktop comes first (the Windows test
run starts it, see tools/windows-test.sh) and the cases take their turns on
it. Each case starts the program, works it with keys, reads the clipboard
while the program runs, and checks the boxes that open.

  win32_e2e_cases.py --list                 the names of the cases
  win32_e2e_cases.py PROGRAM.exe CASE       runs one case; DISPLAY names the
                                            desktop, WINEPREFIX the prefix
"""

import glob
import os
import re
import shutil
import subprocess
import sys
from dataclasses import dataclass, field

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

from desktop_session import DesktopSession, E2EFailure, wait_for  # noqa: E402
import e2e_cases  # noqa: E402
from e2e_cases import (Case, answer_box, clipboard_is, ends_with_status, keys,  # noqa: E402
                       still_running, typed)


class WineSession(DesktopSession):
    """A session on the desktop the test run already has, running the program under Wine."""

    def __enter__(self):
        display = os.environ.get("DISPLAY")
        prefix = os.environ.get("WINEPREFIX")
        if not display or not prefix:
            raise e2e_cases.Skip("DISPLAY and WINEPREFIX name no desktop and Wine prefix; "
                                 "run these cases through make windows-test")
        self.display = display
        # Wine's failures to set up a process's memory stay on: they are the one
        # sign that Wine, not the program, ended a run before its window (status
        # 1, and otherwise nothing on standard error), which the test run looks for.
        self.env = self._clean_env(DISPLAY=display, WINEPREFIX=prefix, WINEDEBUG="-all,err+virtual",
                                   WINEDLLOVERRIDES="mscoree,mshtml=")
        return self

    def start_program(self, *args, env_changes=None):
        env = dict(self.env, **(env_changes or {}))
        self.app = self._spawn("alertsmith", [os.path.join(ROOT, "tools", "wine-run.sh"),
                                              env["WINEPREFIX"], self.program, *args], env=env)
        return self.app

    def win32_foreground(self):
        """The title of the window Windows has in front now, as the test run's desktop
        watch last wrote it down, or None when there is no watch."""
        try:
            with open(os.environ["ALERTSMITH_WINE_FOREGROUND"], "rb") as f:
                lines = f.read().decode(errors="replace").splitlines()
        except (KeyError, OSError):
            return None
        shown = [line[len("foreground "):] for line in lines if line.startswith("foreground ")]
        return shown[-1] if shown else ""

    def has_keyboard(self, win):
        """Under Wine the keys go to the window Windows has in front, whichever of the
        program's X windows the X server hands them to. When the window manager's
        focus message reaches Wine before a new box is ready to take it, Wine leaves
        the X focus on the box's owner while Windows has the box in front, and the
        box gets the keys all the same: either shows that `win` has the keyboard."""
        focused = self.focused_window()
        if focused == win:
            return True
        ours = self._run(["xdotool", "search", "--pid", str(self.app.pid), "."],
                         check=False).split()
        if focused not in ours:
            return False
        # The title tells the windows apart only where the focused one's differs.
        title = self._run(["xdotool", "getwindowname", win], check=False).rstrip("\n")
        focused_title = self._run(["xdotool", "getwindowname", focused],
                                  check=False).rstrip("\n")
        if focused_title != title and self.win32_foreground() == title:
            # Kept in the case's output, so that a run shows how often it happens.
            print(f'the X focus is on "{focused_title}", Windows has "{title}" in front')
            return True
        return False

    def focus_decisions(self):
        return (f"; Windows has in front: {self.win32_foreground()!r}"
                + super().focus_decisions())

    def help_pages(self):
        """The folder the help viewer writes the browser's pages to."""
        return os.path.join(self.env["WINEPREFIX"], "drive_c", "users", "*", "Temp",
                            "VB Alertsmith Help")


@dataclass
class WineCase(Case):
    """A case with changes to the program's environment, and to the Wine prefix's
    registry for the case alone (see set_registry)."""
    env: dict = field(default_factory=dict)
    registry: list = field(default_factory=list)


# Help cases run without Wine's web browser, as on a machine with none: the
# help viewer then says so in a box, which the case answers.
NO_BROWSER = {"WINEDLLOVERRIDES": "mscoree,mshtml=,winebrowser.exe=d"}


# Wine's trace of each message box's text, which the cases read.
BOX_TRACE = {"WINEDEBUG": "-all,err+virtual,+msgbox"}

# A desktop where Wine shows web pages the usual way, but finds no browser: .html
# opens in Wine's winebrowser, which tries only a program that is not there, and
# ends in failure.
NO_BROWSER_APP = [
    ("HKLM\\Software\\Classes\\.html", None, "htmlfile"),
    ("HKCU\\Software\\Wine\\WineBrowser", "Browsers", "alertsmith-test-no-such-browser"),
]


def set_registry(session, settings, remove=False):
    """Sets the prefix's registry values `settings` ((key, name or None for the key's
    default value, text) each), or removes them again."""
    run = [os.path.join(ROOT, "tools", "wine-run.sh"), session.env["WINEPREFIX"], "reg"]
    for key, name, data in settings:
        value = ["/ve"] if name is None else ["/v", name]
        if remove:
            session._run(run + ["delete", key] + value + ["/f"], check=False)
        else:
            session._run(run + ["add", key] + value + ["/t", "REG_SZ", "/d", data, "/f"])


def no_browser_box_names_the_page(page_pattern):
    """A box says no browser shows the help and names the page (the one file of the help
    pages' folder that `page_pattern` matches) by its Windows path, as Wine's trace of each
    box's text shows it."""
    def step(s, win):
        pages = glob.glob(os.path.join(s.help_pages(), page_pattern))
        if len(pages) != 1:
            raise E2EFailure(f"not one page {page_pattern}: {pages}")
        drive_c = os.path.join(s.env["WINEPREFIX"], "drive_c")
        page = "C:\\" + os.path.relpath(pages[0], drive_c).replace("/", "\\")
        said = ('No web browser is set up to show it. Its page is "' + page + '".')
        escaped = said.replace("\\", "\\\\").replace('"', '\\"') + '"\n'
        try:
            # The launcher is given ten seconds to fail before the program stops watching.
            wait_for(lambda: escaped in s.log_of("alertsmith"), 20.0, "the box naming the page")
        except E2EFailure:
            raise E2EFailure(f"no box says: {said}\nthe program's stderr:\n"
                             f"{s.log_of('alertsmith')}") from None
    return step


def no_help_pages_yet():
    """The pages of earlier runs go, so that only this run's count."""
    def step(s, win):
        for folder in glob.glob(s.help_pages()):
            shutil.rmtree(folder)
    return step


def help_page_for(context):
    """The help viewer has handed the browser a page that leads to the topic `context`."""
    def step(s, win):
        pattern = os.path.join(s.help_pages(), f"*-context-{context}.html")

        def page():
            for path in glob.glob(pattern):
                with open(path, encoding="utf-8") as f:
                    target = re.search(r'url=([^"]*)"', f.read())
                if target and target.group(1).endswith(f".html#context-{context}"):
                    return target.group(1)
            return None
        target = wait_for(page, 10.0, f"a help page leading to #context-{context}")
        copy = os.path.join(os.path.dirname(glob.glob(pattern)[0]), target.split("#")[0])
        if not os.path.isfile(copy):
            raise E2EFailure(f"the help page leads to {target}, which is not there")
    return step


def compiled_help_file(s):
    """demo.chm, compiled by chmcmd in the scratch folder: its default topic is
    contents.html, and the context 12 is mapped to topic12.html."""
    if shutil.which("chmcmd") is None:
        raise e2e_cases.Skip("chmcmd (Debian's fp-utils) is not installed")
    s.scratch_file("contents.html", b"<html><head><title>Contents</title></head>"
                                    b"<body>Contents</body></html>")
    s.scratch_file("topic12.html", b"<html><head><title>Twelve</title></head>"
                                   b"<body>Topic twelve</body></html>")
    project = s.scratch_file("demo.hhp", b"[OPTIONS]\r\nCompatibility=1.1 or later\r\n"
                                         b"Compiled file=demo.chm\r\n"
                                         b"Default topic=contents.html\r\nTitle=Demo Help\r\n\r\n"
                                         b"[FILES]\r\ncontents.html\r\ntopic12.html\r\n\r\n"
                                         b"[ALIAS]\r\nIDH_TWELVE=topic12.html\r\n\r\n"
                                         b"[MAP]\r\n#define IDH_TWELVE 12\r\n")
    folder = os.path.dirname(project)
    out = subprocess.run(["chmcmd", "demo.hhp"], cwd=folder, capture_output=True)
    chm = os.path.join(folder, "demo.chm")
    if out.returncode != 0 or not os.path.isfile(chm):
        raise E2EFailure(f"chmcmd failed: {out.stdout.decode(errors='replace')}")
    return windows_path(chm)


# Wine's trace of each HtmlHelp call, which the cases judge: its HTML Help
# window shows no page here.
HTML_HELP_TRACE = {"WINEDEBUG": "-all,err+virtual,+htmlhelp"}


def html_help_asked(file_name, command, data):
    """The program has asked HTML Help for `command` (its name in Wine's trace) with `data`
    on the file `file_name`."""
    call = re.compile(r'trace:htmlhelp:HtmlHelpW \([0-9A-Fa-f]+, L"[^"]*\\\\' + re.escape(file_name) +
                      r'", command=' + command + f", data={data:x}\\)")

    def step(s, win):
        try:
            wait_for(lambda: call.search(s.log_of("alertsmith")), 10.0,
                     f"HtmlHelpW asked for {command} with {data}")
        except E2EFailure:
            raise E2EFailure(f"no HtmlHelpW call for {command} with {data}; the program's "
                             f"stderr:\n{s.log_of('alertsmith')}") from None
    return step


def box_shown(title):
    """A box titled `title` opens and takes the keyboard; if not, the failure names the
    windows that are open instead (a box of another title, say)."""
    def step(s, win):
        try:
            s.wait_window(title)
        except E2EFailure as failure:
            raise E2EFailure(f"{failure}; the program's windows: {s.describe_windows()}") from None
    return step


def help_window_closed(title, over):
    """HTML Help's window titled `title` is open above the box titled `over`, which stays
    open; Alt+F4 closes the help window and the box has the keyboard again."""
    def step(s, win):
        help_window = s.wait_window(title)
        box = s.find_window(over)
        if box is None or not s.is_viewable(box):
            raise E2EFailure(f'the box "{over}" closed when its help opened')
        s.keys("alt+F4")
        s.wait_window_gone(help_window, what=f'the help window "{title}" to close')
        s.wait_focused(box, f'the box "{over}" after its help closed')
    return step


def box_answered_over_its_help(title, help_title, *answer):
    """With its HTML Help window open and in front, the user goes back to the box titled
    `title` (a click on it, here xdotool's activation) and answers it with `answer` keys:
    the box closes and takes its help window with it (the help was opened for the box,
    which owns it), and the window has the keyboard again."""
    def step(s, win):
        help_window = s.wait_window(help_title)
        box = s.find_window(title)
        if box is None:
            raise E2EFailure(f'the box "{title}" is gone while its help is open')
        s._run(["xdotool", "windowactivate", "--sync", box], check=False)
        s.wait_focused(box, f'the box "{title}" taken back from its help')
        s.keys(*answer)
        s.wait_window_gone(box, what=f'the box "{title}" to close')
        s.wait_window_gone(help_window, what=f'the help window "{help_title}" to close with its box')
        s.wait_focused(win, 'the window "Alertsmith" after the box closed')
    return step


def windows_path(path):
    """A path of this machine as the Windows program names it: Wine's drive Z: is "/"."""
    return "Z:" + path.replace("/", "\\")


INPUT_BUILDER = "InputBox Builder"


def input_builder_opens():
    """Extras, InputBox Builder (Alt+X, B): the second window shows and takes the keyboard;
    the session keeps it for the steps after."""
    def step(s, win):
        s.keys("alt+x", "b")
        s.input_builder = s.wait_window(INPUT_BUILDER)
        if s.find_window("Alertsmith") is None:
            raise E2EFailure('the window "Alertsmith" went when the InputBox Builder opened')
    return step


def input_box_answered(title, *answer):
    """The input box titled `title`, shown by View Input Box, has the keyboard; the user
    answers it with `answer` keys, it closes, and the InputBox Builder has the keyboard
    again, still shown (the box's Esc is the box's, not the window's)."""
    def step(s, win):
        box = s.wait_window(title)
        s.keys(*answer)
        s.wait_window_gone(box, what=f'the input box "{title}" to close after {" ".join(answer)}')
        s.wait_focused(s.input_builder, f'the window "{INPUT_BUILDER}" after the input box closed')
        if s.window_state(s.input_builder) != "Normal":
            raise E2EFailure(f'the window "{INPUT_BUILDER}" is {s.window_state(s.input_builder)} '
                             f'after the input box closed')
    return step


def input_builder_answers_box(title, *answer):
    """A message box titled `title` over the InputBox Builder, answered with `answer` keys;
    the InputBox Builder has the keyboard again."""
    def step(s, win):
        box = s.wait_window(title)
        s.keys(*answer)
        s.wait_window_gone(box, what=f'the box "{title}" to close after {" ".join(answer)}')
        s.wait_focused(s.input_builder, f'the window "{INPUT_BUILDER}" after the box closed')
    return step


def input_builder_minimised():
    def step(s, win):
        wait_for(lambda: s.window_state(s.input_builder) == "Iconic", 10.0,
                 f'the window "{INPUT_BUILDER}" to be minimised')
    return step


# An input box composed in the InputBox Builder by its access keys: the prompt
# has the focus when the window opens.
INPUT_COMPOSE = [input_builder_opens(), typed('Your "name"?'),
                 keys("alt+t"), typed("Greeting"), keys("alt+d"), typed("Bob")]
INPUT_LINE = 'strInput = InputBox("Your ""name""?", "Greeting", "Bob")'


# The Linux cases whose keys and results are the same on Windows.
SHARED = [
    "copy_code_number",
    "copy_code_constants",
    "copy_code_constants_omit_default",
    "copy_code_statement_form",
    "default_button_from_trial_box",
    "preview_answered_by_key",
    "after_copy_confirmation",
    "escape_minimises_and_copies",
    "exit_program_ok_ends_with_status_0",
    "exit_program_cancel_keeps_window",
    "read_call_from_clipboard",
    "read_call_not_understood_changes_nothing",
    "access_keys_move_the_focus_as_vb_does",
]

CASES = {name: e2e_cases.CASES[name] for name in SHARED}


def scratch_help_file(s):
    return windows_path(s.scratch_file("Demo.HLP", b"<html><body>help</body></html>"))


def f1_on_the_preview_with_the_chm(context):
    """A box with the compiled help file and `context`, previewed as "Preview", and F1 on it."""
    return [typed("Hi"), keys("alt+t"), typed("Preview"),
            lambda s, win: (s.keys("alt+f"), s.type(compiled_help_file(s))),
            keys("Tab", "Tab"), typed(str(context)), keys("alt+v"),
            box_shown("Preview"), keys("F1")]


CASES.update({
    "copy_code_with_help_file": Case(
        doc="a help file that exists and a context number add the two help arguments",
        steps=[typed("Hi"),
               lambda s, win: (s.keys("alt+f"), s.type(scratch_help_file(s))),
               keys("Tab", "Tab"), typed("12"), keys("alt+c"),   # past the browse button
               clipboard_is(lambda s: f'msgbox "Hi", 0,"","{scratch_help_file(s)}",12')]),
    "missing_help_file_answered_no_copies_anyway": Case(
        doc="a help file that is not there is asked about; No copies the line with it",
        steps=[typed("Hi"), keys("alt+f"), typed("C:\\nowhere\\demo.hlp"),
               keys("Tab", "Tab"), typed("7"), keys("alt+c"),
               answer_box("Help File Missing", "n"),
               clipboard_is('msgbox "Hi", 0,"","C:\\nowhere\\demo.hlp",7')]),
    "missing_help_file_answered_yes_copies_nothing": Case(
        doc="Yes to the missing help file copies nothing and puts the focus in its field",
        steps=[typed("First"), keys("alt+c"), clipboard_is('msgbox "First", 0,""'),
               keys("alt+f"), typed("C:\\nowhere\\demo.hlp"), keys("alt+c"),
               answer_box("Help File Missing", "y"),
               # Typing now replaces the help file field's text: it has the focus, all selected.
               typed("C:\\other.hlp"), keys("alt+p", "Down"),
               clipboard_is('msgbox "First", 0,""'),
               keys("alt+c"), answer_box("Help File Missing", "n"),
               clipboard_is('msgbox "First", vbOKOnly + vbDefaultButton1 + vbApplicationModal, '
                            '"", "C:\\other.hlp",0')]),
    "invalid_help_context_is_refused": Case(
        doc="a help context over 32767 is refused when the field is left, and the focus "
            "goes back to it with its text selected",
        steps=[typed("Hi"), keys("alt+f"), typed("C:\\nowhere\\demo.hlp"),
               keys("Tab", "Tab"), typed("40000"), keys("Tab"),
               answer_box("Invalid Help Context", "Return"),
               typed("25"), keys("alt+c"), answer_box("Help File Missing", "n"),
               clipboard_is('msgbox "Hi", 0,"","C:\\nowhere\\demo.hlp",25')]),
    "refused_help_context_reported_once_by_copy_code": Case(
        doc="Alt+C from a help context over 32767 says so once, then copies the last "
            "accepted context",
        steps=[typed("Hi"),
               lambda s, win: (s.keys("alt+f"), s.type(scratch_help_file(s))),
               keys("Tab", "Tab"), typed("12"), keys("Tab", "shift+Tab"), typed("40000"),
               keys("alt+c"), answer_box("Invalid Help Context", "Return"),
               clipboard_is(lambda s: f'msgbox "Hi", 0,"","{scratch_help_file(s)}",12')]),
    "help_context_takes_digits_only": Case(
        doc="letters typed into the help context field are refused; digits are taken",
        steps=[typed("Hi"), keys("alt+f"), typed("C:\\nowhere\\demo.hlp"),
               keys("Tab", "Tab"), typed("1a-2.3"), keys("alt+c"),
               answer_box("Help File Missing", "n"),
               clipboard_is('msgbox "Hi", 0,"","C:\\nowhere\\demo.hlp",123')]),
    "browse_puts_the_chosen_file_in_lower_case": Case(
        doc="the browse button's dialog, answered with a file name, fills the help file "
            "field with the full path in lower case",
        steps=[typed("Hi"), keys("alt+f", "Tab", "space"),
               lambda s, win: s.wait_window("Select Help File"),
               lambda s, win: s.type(scratch_help_file(s)), keys("Return"),
               lambda s, win: s.wait_focused(win, 'the window "Alertsmith" after the dialog'),
               keys("alt+c"),
               clipboard_is(lambda s: f'msgbox "Hi", 0,"","{scratch_help_file(s).lower()}",0')]),
    "extras_style_items_in_the_copy": Case(
        doc="Extras, Help Button and then Right-to-Left Reading, chosen from the keyboard, "
            "add their values to the copied style",
        # Down past the three commands and the ChrW item to Help Button; two more to
        # Right-to-Left Reading.
        steps=[typed("Hi"), keys("alt+x", "Down", "Down", "Down", "Down", "Return", "alt+c"),
               clipboard_is('msgbox "Hi", 16384,""'),
               keys("alt+x", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Return",
                    "alt+c"),
               clipboard_is('msgbox "Hi", 1064960,""')]),
    "copy_as_if_then": Case(
        doc="Extras, Copy as If ... Then copies the call inside the If that handles its answer "
            "(Wine's clipboard bridge to X gives its CR LF joins as LF)",
        steps=e2e_cases.COMPOSE + [
            keys("alt+x", "i"),
            clipboard_is(f'If msgbox({e2e_cases.MESSAGE}, 36,"Confirm") = vbYes Then\n\nElse\n'
                         '\nEnd If')]),
    "message_field_keeps_lines_and_tab_moves_on": Case(
        doc="Enter in the message field starts a new line; Tab goes on to the icon options",
        steps=[typed("one\ntwo"), keys("Tab", "Down", "alt+c"),
               clipboard_is('msgbox "one" & chr(13) & "two", 64,""')]),
    "about_box_from_ctrl_a_in_a_field": Case(
        doc="Ctrl+A opens the About box even in a text field, and leaves the field's text",
        steps=[typed("Keep me"), keys("ctrl+a"), answer_box("About...", "Return"),
               keys("alt+c"), clipboard_is('msgbox "Keep me", 0,""')]),
    "bug_report_from_the_menu_bar": Case(
        doc="Alt+U runs the Bug Report command on the menu bar",
        steps=[keys("alt+u"), answer_box("Bug Report", "Return"), still_running()]),
    "reset_restores_the_design": Case(
        doc="Reset All To Default empties the texts and selects the first options again",
        steps=e2e_cases.COMPOSE + [keys("alt+r", "alt+c"), clipboard_is('msgbox "", 0,""')]),
    "f1_on_a_field_opens_its_help_topic": WineCase(
        doc="F1 in the help file field opens the program's help at that field's topic (7)",
        env=NO_BROWSER,
        steps=[no_help_pages_yet(), keys("alt+f", "F1"), help_page_for(7),
                        answer_box("Help", "Return"), still_running()]),
    "f1_on_the_preview_opens_the_boxs_help_file": WineCase(
        doc="F1 on the previewed box opens the box's own help file at its help context",
        env=NO_BROWSER,
        steps=[no_help_pages_yet(), typed("Hi"), keys("alt+t"), typed("Preview"),
               lambda s, win: (s.keys("alt+f"), s.type(windows_path(s.scratch_file(
                   "manual.html", b'<html><body><a name="context-12">Topic</a></body></html>')))),
               keys("Tab", "Tab"), typed("12"), keys("alt+v"),
               lambda s, win: s.wait_window("Preview"), keys("F1"), help_page_for(12),
               answer_box("Help", "Return", window_stays=False),
               answer_box("Preview", "Return"), still_running()]),
    "f1_on_the_preview_opens_the_chm_at_the_context": WineCase(
        doc="F1 on the previewed box opens its compiled HTML Help file in HTML Help at the "
            "box's help context, and the box stays open",
        env=HTML_HELP_TRACE,
        steps=f1_on_the_preview_with_the_chm(12) + [
            html_help_asked("demo.chm", "HH_HELP_CONTEXT", 12),
            help_window_closed("Demo Help", over="Preview"),
            answer_box("Preview", "Return"), still_running(),
            # The program ends as ever once HTML Help has been used.
            keys("alt+F4"), ends_with_status(0)]),
    "f1_on_the_preview_with_a_context_the_chm_lacks": WineCase(
        doc="F1 on the previewed box whose help context its HTML Help file does not map "
            "opens the file at its contents, and a box says so",
        env=HTML_HELP_TRACE,
        steps=f1_on_the_preview_with_the_chm(99) + [
            html_help_asked("demo.chm", "HH_HELP_CONTEXT", 99),
            html_help_asked("demo.chm", "HH_DISPLAY_TOPIC", 0),
            answer_box("Help", "Return", window_stays=False),
            help_window_closed("Demo Help", over="Preview"),
            answer_box("Preview", "Return"), still_running()]),
    "help_without_a_browser_says_so_and_names_the_page": WineCase(
        doc="F1 on a field, with no browser for Wine's winebrowser to start: a box says no "
            "browser shows the help and names the page for the field's topic (7)",
        registry=NO_BROWSER_APP,
        env=BOX_TRACE,
        steps=[no_help_pages_yet(), keys("alt+f", "F1"), help_page_for(7),
               no_browser_box_names_the_page("*-context-7.html"),
               answer_box("Help", "Return"), still_running()]),
    "help_contents_without_a_browser_says_so_and_names_the_page": WineCase(
        doc="Help, Contents, with no browser for Wine's winebrowser to start: a box says no "
            "browser shows the help and names the copy of the help file",
        registry=NO_BROWSER_APP,
        env=BOX_TRACE,
        steps=[no_help_pages_yet(), keys("alt+h", "c"),
               lambda s, win: wait_for(lambda: glob.glob(os.path.join(
                   s.help_pages(), "alertsmith-" + "[0-9a-f]" * 8 + ".html")), 10.0,
                   "the copy of the help file"),
               no_browser_box_names_the_page("alertsmith-" + "[0-9a-f]" * 8 + ".html"),
               answer_box("Help", "Return"), still_running()]),
    "answering_the_preview_with_its_html_help_open": WineCase(
        doc="the previewed box answered while its HTML Help window is still open: the box "
            "closes with its help, and the program runs on and ends as ever",
        env=HTML_HELP_TRACE,
        steps=f1_on_the_preview_with_the_chm(12) + [
            html_help_asked("demo.chm", "HH_HELP_CONTEXT", 12),
            box_answered_over_its_help("Preview", "Demo Help", "Return"),
            still_running(), keys("alt+F4"), ends_with_status(0)]),
    "input_builder_copies_the_line": Case(
        doc="Extras, InputBox Builder opens the second window; its fields typed by their "
            "access keys, Copy Code (Alt+C) copies the InputBox line",
        steps=INPUT_COMPOSE + [keys("alt+c"), clipboard_is(INPUT_LINE)]),
    "input_builder_leaves_empty_places_between": Case(
        doc="X, Y and the variable typed, title and default left empty: the empty places "
            "stay between the commas, and the line assigns to the variable named",
        steps=[input_builder_opens(), typed("Where?"), keys("alt+l"), typed("1440"),
               keys("alt+y"), typed("720"), keys("alt+n"), typed("strName"), keys("alt+c"),
               clipboard_is('strName = InputBox("Where?", , , 1440, 720)')]),
    "input_builder_view_input_box_answered_by_keys": Case(
        doc="View Input Box shows the box titled as composed; Enter answers it, Esc answers "
            "it and leaves the window as it was; the window copies as before",
        steps=INPUT_COMPOSE + [keys("alt+v"), input_box_answered("Greeting", "Return"),
                               keys("alt+v"), input_box_answered("Greeting", "A", "n", "n",
                                                                 "Escape"),
                               keys("alt+c"), clipboard_is(INPUT_LINE)]),
    "input_builder_escape_minimises_and_copies": Case(
        doc="Esc in the InputBox Builder minimises it and copies its line; the first window "
            "stays",
        steps=INPUT_COMPOSE + [keys("Escape"), input_builder_minimised(), clipboard_is(INPUT_LINE),
                               still_running()]),
    "input_builder_opened_again_comes_forward_as_it_was": Case(
        doc="Extras, InputBox Builder while it is open brings it forward with what was typed; "
            "closed and opened again, it starts from its design",
        steps=[input_builder_opens(), typed("Keep me"),
               lambda s, win: (s.activate(win), s.wait_focused(win, 'the window "Alertsmith"')),
               input_builder_opens(), keys("alt+c"),
               clipboard_is('strInput = InputBox("Keep me")'),
               keys("alt+F4"), lambda s, win: s.wait_window_gone(s.input_builder),
               lambda s, win: s.wait_focused(win, 'the window "Alertsmith"'), still_running(),
               input_builder_opens(), keys("alt+c"), clipboard_is('strInput = InputBox("")')]),
    "input_builder_boxes_stand_over_it": Case(
        doc="the boxes the InputBox Builder asks for (About by Ctrl+A, a refused position on "
            "Copy Code) stand over it and give it the keyboard back; the refused field takes "
            "the focus, its text selected",
        steps=[input_builder_opens(), typed("Where?"), keys("ctrl+a"),
               input_builder_answers_box("About...", "Return"),
               keys("alt+l"), typed("99999999999"), keys("alt+c"),
               input_builder_answers_box("Invalid Position", "Return"),
               typed("15"), keys("alt+c"), clipboard_is('strInput = InputBox("Where?", , , 15)')]),
    "input_builder_f1_on_a_field_opens_its_help_topic": WineCase(
        doc="F1 in the InputBox Builder's Left X field opens the program's help at the "
            "position's topic (21); the box saying no browser shows it stands over the window",
        env=NO_BROWSER,
        steps=[no_help_pages_yet(), input_builder_opens(), keys("alt+l", "F1"), help_page_for(21),
               input_builder_answers_box("Help", "Return"), still_running()]),
    "input_builder_exit_program_ends_the_program": Case(
        doc="Exit Program! of the InputBox Builder, confirmed, ends the program with status 0",
        steps=[input_builder_opens(), keys("alt+e"),
               lambda s, win: s.wait_window("Exit Program"), keys("Return"),
               ends_with_status(0)]),
    "closing_the_window_ends_without_asking": Case(
        doc="the window's own close command (Alt+F4) ends the program with no question",
        steps=[typed("Bye"), keys("alt+F4"), ends_with_status(0)]),
})


def run(program, name):
    case = CASES[name]
    with WineSession(program, window_manager=True) as session:
        registry = getattr(case, "registry", [])
        set_registry(session, registry)
        try:
            session.start_program(*case.args, env_changes=getattr(case, "env", None))
            win = session.main_window()
            for step in case.steps:
                step(session, win)
        finally:
            set_registry(session, registry, remove=True)


if __name__ == "__main__":
    sys.exit(e2e_cases.main(sys.argv, doc=__doc__, cases=CASES, run_case=run))
