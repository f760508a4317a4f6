"""The web page's preview box as a screen reader gets it from Chromium: the
page in Chromium on a desktop of its own (Xvfb, openbox, a session bus and
AT-SPI's bus), the box read through pyatspi as Orca reads it.

    python3 box_atspi.py CHROMIUM PAGE

The box must be a modal dialog named by its title and described by its icon's
meaning and its text, its buttons the only things to press (no
close button read in the middle), the default button focused; and its letters
must answer it.
"""

import os
import sys
import tempfile
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from a11y_session import AccessibleDesktop, missing_tools  # noqa: E402
from desktop_session import E2EFailure, wait_for  # noqa: E402


def children(obj):
    return [obj.getChildAtIndex(i) for i in range(obj.childCount)]


def descendants(obj):
    for child in children(obj):
        if child is None:
            continue
        yield child
        yield from descendants(child)


def describe(obj):
    return f'{obj.getRoleName()} "{obj.name}"'


def chromium_app(s, pyatspi):
    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and "chrom" in (app.name or "").lower():
                    return app
            except Exception:  # an application that left the bus meanwhile
                continue
        return None
    return wait_for(find, 30.0, "Chromium on the accessibility bus", interval=0.2)


def find_box(app, title):
    for obj in descendants(app):
        if obj.getRoleName() in ("alert", "dialog") and obj.name == title:
            return obj
    return None


def run(chromium, page):
    profile = tempfile.TemporaryDirectory(prefix="alertsmith-chromium-")
    fragment = "m=" + urllib.parse.quote("Save changes?") + "&t=Confirm&i=3&b=3"
    with AccessibleDesktop(chromium, startup_timeout=60.0) as s:
        s.start_program("--no-sandbox", "--force-renderer-accessibility", "--no-first-run",
                        "--disable-gpu", f"--user-data-dir={profile.name}", "--window-size=1000,700",
                        "file://" + os.path.abspath(page) + "#" + fragment)
        pyatspi = s.atspi()
        app = chromium_app(s, pyatspi)

        def page_ready():
            return any(o.getRoleName() == "push button" and o.name == "View Message Box"
                       for o in descendants(app))
        wait_for(page_ready, 60.0, "the page's window on the accessibility bus", interval=0.2)
        # The keyboard goes to the page once Chromium's window has it.
        wait_for(lambda: s.focused_window().isdigit(), 20.0, "Chromium's window to take the keyboard")
        box = None

        def box_open():
            nonlocal box
            box = find_box(app, "Confirm")
            return box is not None
        s.keys("alt+v")
        wait_for(box_open, 20.0, 'the box "Confirm" on the accessibility bus', interval=0.2)

        inside = list(descendants(box))
        said = [describe(o) for o in inside]
        if box.description != "Exclamation Save changes?":
            raise E2EFailure(f"the box is described as {box.description!r}: {said}")
        if not box.getState().contains(pyatspi.STATE_MODAL):
            raise E2EFailure("the box is not modal for assistive technology")
        buttons = [o.name for o in inside if o.getRoleName() == "push button"]
        if buttons != ["Yes", "No", "Cancel"]:
            raise E2EFailure(f"the box's buttons read {buttons}: {said}")
        if not any(o.getRoleName() in ("image", "icon") and o.name == "Exclamation" for o in inside):
            raise E2EFailure(f"the box's icon is not said by its meaning: {said}")

        def focused_button():
            return next((o.name for o in descendants(box) if o.getRoleName() == "push button"
                         and o.getState().contains(pyatspi.STATE_FOCUSED)), None)
        wait_for(lambda: focused_button() == "Yes", 10.0, "the default button to have the focus")
        s.keys("n")
        wait_for(lambda: find_box(app, "Confirm") is None, 20.0, "the box to close on its letter",
                 interval=0.2)


def main(argv, run=run, missing_tools=missing_tools, doc=__doc__, done="the preview box in Chromium"):
    """Runs `run(CHROMIUM, PAGE)` from the command line: 77 where the machine
    lacks what it needs, 1 with the failure said."""
    if len(argv) != 3:
        print(doc, file=sys.stderr)
        return 2
    missing = missing_tools()
    if missing:
        print(f"skipped: this machine lacks {', '.join(missing)} (tools/install-deps.sh)")
        return 77
    try:
        run(argv[1], argv[2])
    except E2EFailure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    print(f"ok {done}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
