"""The web page's preview box as Orca says it in Chromium: the page on a
desktop of its own with Orca listening (tests/e2e/orca_session.py), the box
opened by its access key, its words read from Orca's log as it speaks.

    python3 box_orca.py CHROMIUM PAGE

The box must be said once, as a dialog named by its title with its icon's
meaning and its text and then its focused button, and its letters must reach
it (Orca stays in focus mode), not Orca. The InputBox Builder, shown in the
window's place, must be said with its focused field, and its input box with
its prompt once.
"""

import os
import sys
import tempfile
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

import box_atspi  # noqa: E402
from desktop_session import E2EFailure, wait_for  # noqa: E402
from orca_cases import access_key  # noqa: E402
from orca_session import OrcaDesktop, missing_tools  # noqa: E402


def run(chromium, page):
    profile = tempfile.TemporaryDirectory(prefix="alertsmith-chromium-")
    fragment = "m=" + urllib.parse.quote("Save changes?") + "&t=Confirm&i=3&b=3"
    with OrcaDesktop(chromium, startup_timeout=60.0) as s:
        try:
            s.start_program("--no-sandbox", "--force-renderer-accessibility", "--no-first-run",
                            "--disable-gpu", f"--user-data-dir={profile.name}",
                            "--window-size=1000,700",
                            "file://" + os.path.abspath(page) + "#" + fragment)
            # The page is read once it has the keyboard: its message field.
            s.wait_said("Message", timeout=60.0, what="Orca to read the page's message field")
            wait_for(lambda: s.focused_window().isdigit(), 20.0,
                     "Chromium's window to take the keyboard")
            access_key(s, "v", "Confirm dialog Exclamation Save changes?", "Yes push button")
            said = s.spoken_since(s._mark)
            if sum("Save changes?" in u for u in said) != 1:
                raise E2EFailure(f"the box's text was not said once: {said!r}")
            if any("Close" in u for u in said):
                raise E2EFailure(f"a close button was read in the box: {said!r}")
            # Its letter answers the box: the box goes, and the window is read again.
            s.mark()
            s.keys("n")
            s.wait_said("View Message Box")
            # The InputBox Builder, shown in the window's place, is said with
            # the field that has the keyboard; its box with the prompt once,
            # as its field's name.
            access_key(s, "x", "Extras menu")
            s.mark()
            s.keys("b")
            s.wait_said("InputBox Builder. Prompt :")
            s._run(["xdotool", "type", "--delay", "20", "Your name?"])
            s.wait_said("question")
            access_key(s, "v", "VB Alertsmith dialog", "Your name? entry")
            said = s.spoken_since(s._mark)
            if sum("Your name?" in u for u in said) != 1:
                raise E2EFailure(f"the input box's prompt was not said once: {said!r}")
            s.mark()
            s.keys("Escape")
            s.wait_said("View Input Box push button")
        except E2EFailure:
            sys.stderr.write("Orca said:\n  " + "\n  ".join(map(repr, s.utterances())) + "\n")
            raise


if __name__ == "__main__":
    sys.exit(box_atspi.main(sys.argv, run=run, missing_tools=missing_tools, doc=__doc__,
                            done="the preview box in Chromium, as Orca says it"))
