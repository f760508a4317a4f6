#!/usr/bin/env python3
"""End-to-end runs of the real program on a Wayland desktop, and without any.

Each compositor case starts a headless compositor of its own (sway or mutter,
with XWayland), starts the program in the environment such a desktop gives its
programs, works it with keys as a user does, and checks what other programs
see: which protocol its window came through, the Wayland clipboard, the
stacking of its boxes. A compositor that cannot start here skips the case
with the reason (status 77). The cases without a compositor start the program
where no display can be had and check the one line it says and its status.

  wayland_cases.py --list            the names of the cases, one a line
  wayland_cases.py PROGRAM CASE      runs one case against PROGRAM
"""

import os
import re
import sys
from dataclasses import dataclass, field

from desktop_session import E2EFailure, wait_for
from e2e_cases import (Skip, answer_box, centred_with_its_frame, clipboard_is, keys, main,
                       minimised, still_running, typed)
from wayland_session import CompositorUnavailable, WaylandSession

# Steps: each is called with the session.

def desktop_entry():
    """The menu entry's id (its file name) and its StartupWMClass."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources",
                        "alertsmith.desktop")
    with open(path) as f:
        wm_class = re.search(r"^StartupWMClass=(.*)$", f.read(), re.M).group(1)
    return os.path.basename(path)[:-len(".desktop")], wm_class


def shown_through(shell):
    """The window "Alertsmith" is shown, focused, as a window of `shell` ("xwayland"
    when the program took X11, "xdg_shell" when it took Wayland's own protocol), under
    the name by which the desktop finds its menu entry (icon, name in the task list):
    the entry's id as a Wayland window's app_id, its StartupWMClass as an X class."""
    def step(s):
        view = s.wait_view("Alertsmith")
        if view["shell"] != shell:
            raise E2EFailure(f'the window came through {view["shell"]}, expected {shell}')
        entry_id, wm_class = desktop_entry()
        key, expected = ("class", wm_class) if shell == "xwayland" else ("app_id", entry_id)
        if view[key] != expected:
            raise E2EFailure(f"the window's {key} is {view[key]!r}; the desktop entry "
                             f"expects {expected!r}")
        if shell == "xwayland":
            s.main_window_id = s.main_window()
    return step


def x(step):
    """A step of e2e_cases (X keys, X boxes) on the program's X window."""
    return lambda s: step(s, s.main_window_id)


def wayland_typed(text):
    return lambda s: s.wayland_type(text)


def wayland_keys(*combos):
    return lambda s: s.wayland_keys(*combos)


def wayland_clipboard_is(text):
    return lambda s: s.wait_wayland_clipboard(text)


def still_shown_and_focused():
    """The compositor refused the minimise: the window is still there and has the keyboard."""
    def step(s):
        s.wait_view("Alertsmith")
        if s.app.poll() is not None:
            raise E2EFailure(f"the program ended (status {s.app.returncode}) but should run on")
    return step


def preview_stacking(stays_on_top):
    """The preview's box is open; another program's window is activated over the whole
    screen; the box stays above it (`stays_on_top`) or goes under it, as the window
    manager's stacking order (_NET_CLIENT_LIST_STACKING) shows."""
    def stacking(s):
        out = s._run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"], check=False)
        return [int(w, 16) for w in out.split("#", 1)[-1].replace(",", " ").split()
                if w.startswith("0x")]

    def step(s):
        box = int(s.wait_window("VB Alertsmith"), 10)
        other = s._spawn("xmessage", ["xmessage", "-name", "other", "-geometry",
                                      "1280x1024+0+0", "another program"], env=s.env)
        # xmessage names its window after its -name, and sets no process id on it.
        other_window = wait_for(lambda: s._run(["xdotool", "search", "--onlyvisible",
                                                "--name", "^other$"], check=False).split(),
                                10.0, "the other program's window")[-1]
        s._run(["xdotool", "windowactivate", other_window])
        other_id = int(other_window, 10)
        seen = []

        def settled():
            seen.append(stacking(s))
            order = seen[-1]
            if box not in order or other_id not in order:
                return False
            return (order.index(box) > order.index(other_id)) == stays_on_top
        wait_for(lambda: s.focused_window() == other_window, 10.0,
                 "the other program's window to take the focus")
        try:
            wait_for(settled, 5.0, "the stacking order")
        except E2EFailure:
            where = "below" if stays_on_top else "above"
            raise E2EFailure(f"the preview box is {where} the other program's window: "
                             f"stacking {[hex(w) for w in seen[-1]]}, box {hex(box)}, "
                             f"other {hex(other_id)}") from None
        other.terminate()
        other.wait(5)
    return step


def no_display_line(expected):
    """The program, with no display it can use, says `expected` on one line of stderr and
    nothing else, and ends with status 1 (not an abort)."""
    def step(s):
        status = s.wait_exit()
        err = s.log_of("alertsmith")
        if status != 1 or err != expected + "\n":
            raise E2EFailure(f"status {status} (expected 1), stderr {err!r}, "
                             f"expected {expected + chr(10)!r}")
    return step


@dataclass
class Case:
    steps: list
    compositor: str = "sway"   # or "mutter", or None: no display at all
    env: dict = field(default_factory=dict)   # changes to the desktop's environment
    doc: str = ""


HELLO = 'msgbox "Hello", 0,""'

CASES = {
    "xcb_chosen_under_xwayland": Case(
        doc="left to choose, the program takes X11 through XWayland; its copy reaches the "
            "Wayland clipboard",
        steps=[shown_through("xwayland"), x(typed("Hello")), x(keys("alt+c")),
               wayland_clipboard_is(HELLO)]),
    "user_choice_of_wayland_wins": Case(
        doc="QT_QPA_PLATFORM=wayland is kept: a Wayland window, typed into and copied from",
        env={"QT_QPA_PLATFORM": "wayland"},
        steps=[shown_through("xdg_shell"), wayland_typed("Hello"), wayland_keys("alt+c"),
               wayland_clipboard_is(HELLO)]),
    "native_wayland_without_x_display": Case(
        doc="with no X display the program runs on Wayland itself and copies to its clipboard",
        env={"DISPLAY": None},
        steps=[shown_through("xdg_shell"), wayland_typed('Say "hi"'),
               wayland_keys("alt+t"), wayland_typed("Greeting"),
               wayland_keys("alt+b", "Down", "Down", "Down", "Down", "alt+c"),
               wayland_clipboard_is('msgbox("Say ""hi""", 4,"Greeting")')]),
    "escape_copies_each_time_sway_refuses_to_minimise": Case(
        doc="sway refuses every minimise; each Esc copies the code all the same, and the window "
            "stays shown with the keyboard",
        steps=[shown_through("xwayland"), x(typed("One")), x(keys("Escape")),
               wayland_clipboard_is('msgbox "One", 0,""'), still_shown_and_focused(),
               x(typed(" two")), x(keys("Escape")),
               wayland_clipboard_is('msgbox "One two", 0,""'), still_shown_and_focused()]),
    "escape_copies_on_native_wayland": Case(
        doc="on Wayland's own protocol too, Esc copies each time it is pressed",
        env={"DISPLAY": None},
        steps=[shown_through("xdg_shell"), wayland_typed("One"), wayland_keys("Escape"),
               wayland_clipboard_is('msgbox "One", 0,""'), still_shown_and_focused(),
               wayland_typed(" two"), wayland_keys("Escape"),
               wayland_clipboard_is('msgbox "One two", 0,""')]),
    "starts_centred_through_xwayland": Case(
        doc="under mutter the window starts in the middle of the screen, its frame included",
        compositor="mutter",
        steps=[lambda s: setattr(s, "main_window_id", s.main_window()),
               x(centred_with_its_frame()), x(still_running())]),
    "escape_minimises_and_copies_through_xwayland": Case(
        doc="under mutter Esc minimises the window and copies the code",
        compositor="mutter",
        steps=[lambda s: setattr(s, "main_window_id", s.main_window()),
               x(typed("One")), x(keys("Escape")), x(minimised()),
               # mutter offers no clipboard to a program without a window: read it through X.
               x(clipboard_is('msgbox "One", 0,""')), x(still_running())]),
    "system_modal_preview_on_top_through_xwayland": Case(
        doc="under GNOME's mutter, the System Modal preview stays above another program's "
            "window activated over it",
        compositor="mutter",
        steps=[lambda s: setattr(s, "main_window_id", s.main_window()),
               x(keys("alt+s", "Down", "alt+v")), preview_stacking(stays_on_top=True),
               x(answer_box("VB Alertsmith", "Return")), x(still_running())]),
    "application_modal_preview_goes_under_through_xwayland": Case(
        doc="under mutter, an Application Modal preview goes under another program's window "
            "(the System Modal case above is not passing by accident)",
        compositor="mutter",
        steps=[lambda s: setattr(s, "main_window_id", s.main_window()),
               x(keys("alt+v")), preview_stacking(stays_on_top=False)]),
    "no_display_at_all": Case(
        doc="with neither an X nor a Wayland display the program says so and ends with 1",
        compositor=None, env={"DISPLAY": None, "WAYLAND_DISPLAY": None},
        steps=[no_display_line("alertsmith: there is no display to show the window on "
                               "(neither DISPLAY nor WAYLAND_DISPLAY is set): start it from "
                               "a desktop session")]),
    "wayland_display_that_is_not_there": Case(
        doc="a WAYLAND_DISPLAY no compositor serves: one line and status 1, not Qt's abort",
        compositor=None,
        env={"DISPLAY": None, "WAYLAND_DISPLAY": "alertsmith-no-such-display"},
        steps=[no_display_line("alertsmith: cannot connect to the display "
                               "(WAYLAND_DISPLAY=alertsmith-no-such-display): start it from "
                               "a desktop session")]),
    "chosen_platform_that_does_not_exist": Case(
        doc="a QT_QPA_PLATFORM naming no plugin: one line and status 1, not Qt's abort",
        compositor=None,
        env={"QT_QPA_PLATFORM": "alertsmith-no-such-platform", "DISPLAY": None,
             "WAYLAND_DISPLAY": None},
        steps=[no_display_line("alertsmith: the display platform \"alertsmith-no-such-platform\""
                               " set in QT_QPA_PLATFORM could not be started: unset "
                               "QT_QPA_PLATFORM to let the program choose, or start it from a "
                               "desktop session")]),
}


class NoDisplaySession(WaylandSession):
    """The environment of a machine with no display at all: nothing is started but the program."""

    def _start_display(self):
        self.env = self._clean_env()


def run(program, name):
    case = CASES[name]
    session_class = WaylandSession if case.compositor else NoDisplaySession
    try:
        with session_class(program, compositor=case.compositor) as session:
            # What the desktop gives its programs, less the platform choice under test.
            session.start_program(env_changes={"QT_QPA_PLATFORM": None, **case.env})
            for step in case.steps:
                step(session)
    except CompositorUnavailable as reason:
        raise Skip(f"the compositor cannot run here: {reason}") from None


if __name__ == "__main__":
    sys.exit(main(sys.argv, __doc__, CASES, run))
