"""A desktop with a real screen reader listening: an AccessibleDesktop (Xvfb,
openbox, a session bus of its own and the accessibility bus) plus AT-SPI's
registry, speech-dispatcher and Orca, Debian's, with what Orca says written to
a file as it says it.

Orca writes a line "SPEECH OUTPUT: '...'" in its debug file for every
utterance it sends to the synthesiser; the file is made line-buffered from
Orca's customisations file, so a line is there as soon as it is said.
speech-dispatcher is given a module that writes what reaches it to a file
instead of a sound card (there is none), so Orca's speech goes all the way.

A check waits for an utterance (or a sequence of them) to appear after a mark,
with a deadline; nothing sleeps in place of a check.
"""

import os
import re
import subprocess
import textwrap

from a11y_session import SYSTEM_PYTHON, AccessibleDesktop, missing_tools as atspi_missing
from desktop_session import E2EFailure, wait_for

REGISTRY = "/usr/libexec/at-spi2-registryd"
# "SPEECH OUTPUT: 'Icons panel.'{'established': False}": the utterance, then its voice.
SPEECH_LINE = re.compile(r"SPEECH OUTPUT: '(.*)' ?\{[^{}]*\}$")


def missing_tools():
    missing = atspi_missing()
    for tool, package in (("orca", "orca"), ("speech-dispatcher", "speech-dispatcher")):
        if subprocess.run(["sh", "-c", f"command -v {tool}"], capture_output=True).returncode:
            missing.append(package)
    if not os.path.exists(REGISTRY):
        missing.append("at-spi2-core")
    return missing


class OrcaDesktop(AccessibleDesktop):
    def __init__(self, program, startup_timeout=30.0):
        super().__init__(program, startup_timeout=startup_timeout)
        self._mark = 0
        self.debug_file = None

    def _start_bus(self):
        super()._start_bus()
        self.env.setdefault("XDG_CONFIG_HOME", os.path.join(self._tmp.name, "config"))
        self._spawn("at-spi2-registryd", [REGISTRY, "--use-gnome-session=false"], env=self.env)
        self._start_speech()
        self._start_orca()

    def _start_speech(self):
        config = os.path.join(self.env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(os.path.join(config, "modules"), exist_ok=True)
        self.synthesised = os.path.join(self._tmp.name, "synthesised.txt")
        with open(os.path.join(config, "speechd.conf"), "w") as f:
            f.write('AddModule "logmod" "sd_generic" "logmod.conf"\n'
                    'DefaultModule logmod\nAudioOutputMethod "libao"\n')
        with open(os.path.join(config, "modules", "logmod.conf"), "w") as f:
            f.write(f'GenericExecuteSynth "printf %s\\\\n \\"$DATA\\" >> {self.synthesised}"\n'
                    'AddVoice "en" "MALE1" "default"\n')
        with open(os.path.join(self.env["HOME"], ".libao"), "w") as f:
            f.write("default_driver=null\n")
        # In the foreground (a daemon would outlive the session, which ends
        # its processes by their ids), and gone by itself a little after its
        # last client should anything be left behind.
        self._spawn("speech-dispatcher", ["speech-dispatcher", "--run-single", "--timeout", "10"],
                    env=self.env)

    def _start_orca(self):
        prefs = os.path.join(self._tmp.name, "orca")
        os.makedirs(prefs, exist_ok=True)
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as f:
            f.write(textwrap.dedent("""\
                import orca.debug
                orca.debug.debugFile.reconfigure(line_buffering=True)
                """))
        self.debug_file = os.path.join(self._tmp.name, "orca-debug.txt")
        launcher = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_launcher.py")
        self._spawn("orca", [SYSTEM_PYTHON, launcher, "-u", prefs, "--debug-file",
                             self.debug_file], env=self.env)
        # Its first words, once it listens to the desktop.
        wait_for(lambda: "Screen reader on." in self.utterances(), 30.0, "Orca to start")

    # ------------------------------------------------------------- speech

    def utterances(self):
        """Everything Orca has said so far, one string an utterance."""
        try:
            with open(self.debug_file, errors="replace") as f:
                lines = f.read().splitlines()
        except (OSError, TypeError):
            return []
        said = []
        for line in lines:
            m = SPEECH_LINE.search(line)
            if m:
                said.append(m.group(1))
        return said

    def keys_let_through(self, key_name):
        """How many presses of `key_name` (an X key name, "Alt_L") Orca has
        finished with, and so let through to the program."""
        try:
            with open(self.debug_file, errors="replace") as f:
                return f.read().count(f"^^^^^ PROCESS ATSPI_KEY_PRESSED_EVENT: '{key_name}'")
        except (OSError, TypeError):
            return 0

    def spoken_since(self, mark):
        return self.utterances()[mark:]

    def mark(self):
        """Forgets what has been said; later waits look only at what comes after."""
        self._mark = len(self.utterances())
        return self._mark

    def wait_said(self, *expected, timeout=20.0, what=None):
        """Waits until each of `expected` (a string contained in an utterance, or a
        compiled pattern searched in it) has been said, in that order, since the
        last mark. Returns the utterances since the mark."""
        def found():
            said = self.spoken_since(self._mark)
            at = 0
            for want in expected:
                while at < len(said) and not _matches(want, said[at]):
                    at += 1
                if at == len(said):
                    return None
                at += 1
            return said
        try:
            return wait_for(found, timeout, what or f"Orca to say {expected!r}", interval=0.05)
        except E2EFailure:
            raise E2EFailure(f"Orca did not say {[_show(e) for e in expected]} in order; "
                             f"it said: {self.spoken_since(self._mark)!r}") from None


def _matches(want, utterance):
    if isinstance(want, str):
        return want in utterance
    return want.search(utterance) is not None


def _show(want):
    return want if isinstance(want, str) else want.pattern
