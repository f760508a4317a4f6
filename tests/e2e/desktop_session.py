"""A throw-away X desktop for driving the real program as a user would.

A DesktopSession starts its own Xvfb on a free display number (chosen at random
far above the numbers XWayland servers take, another if Xvfb finds it taken; Xvfb
reports through -displayfd once it accepts connections), optionally openbox on
it, and then the program under test. Keys go in through XTEST (xdotool), the
clipboard is read back with xclip, windows are found by name and process id.
Every wait polls a condition against a deadline; nothing sleeps for a fixed
time in place of a check.

Every process the session starts is ended by its pid when the session closes,
and each is also told to end by the kernel should the driver itself be killed
(PR_SET_PDEATHSIG), so a timed-out test leaves no server behind.
"""

import ctypes
import os
import random
import shlex
import signal
import subprocess
import tempfile
import time

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


def _die_with_parent():
    # Runs in the child between fork and exec.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)


class E2EFailure(AssertionError):
    """A check of the end-to-end run failed; the message says what the user would see."""


def wait_for(condition, timeout, what, interval=0.02):
    """Polls `condition` until it returns a true value, which is returned.

    Raises E2EFailure naming `what` once `timeout` seconds have passed.
    """
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise E2EFailure(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


class DesktopSession:
    def __init__(self, program, window_manager=False, startup_timeout=20.0):
        self.program = program
        self.window_manager = window_manager
        self.startup_timeout = startup_timeout
        self._procs = []  # (name, Popen), in start order
        self.app = None
        self.display = None
        self._tmp = tempfile.TemporaryDirectory(prefix="alertsmith-e2e-")
        self.env = None
        # openbox's account of its focus decisions, read when a window did not
        # get the focus; a session on a desktop started elsewhere is told the
        # path in ALERTSMITH_WM_LOG.
        self.window_manager_log = os.environ.get("ALERTSMITH_WM_LOG")

    # ------------------------------------------------------------------ setup

    def __enter__(self):
        try:
            self._start_display()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def _start_display(self):
        # A session of another kind (a Wayland compositor) starts its own display here.
        self._start_xvfb()
        if self.window_manager:
            self._start_openbox()

    def _spawn(self, name, argv, **kw):
        kw.setdefault("stdin", subprocess.DEVNULL)
        if "stdout" not in kw:
            kw["stdout"] = open(os.path.join(self._tmp.name, f"{name}.out"), "wb")
        if "stderr" not in kw:
            kw["stderr"] = open(os.path.join(self._tmp.name, f"{name}.err"), "wb")
        proc = subprocess.Popen(argv, preexec_fn=_die_with_parent, **kw)
        self._procs.append((name, proc))
        return proc

    def scratch_file(self, name, content=b""):
        """Creates a file in the session's scratch folder and returns its full path."""
        path = os.path.join(self._tmp.name, name)
        with open(path, "wb") as f:
            f.write(content)
        return path

    def log_of(self, name):
        """What a started process wrote to its stderr so far (for failure messages)."""
        path = os.path.join(self._tmp.name, f"{name}.err")
        try:
            with open(path, "rb") as f:
                return f.read().decode(errors="replace")[-4000:]
        except OSError:
            return ""

    # Display numbers for Xvfb, far above those the compositors' XWayland servers
    # try (wlroots takes the first free one of 0 to 32): many Xvfb servers at once
    # (parallel cases, other builds on the machine) would otherwise take them all,
    # and sway would start without XWayland.
    _XVFB_DISPLAYS = range(1000, 30000)

    def _start_xvfb(self):
        # A number another server took meanwhile makes Xvfb end at once: another one then.
        for _attempt in range(10):
            number = random.choice(self._XVFB_DISPLAYS)
            if self._try_xvfb(number):
                return
        raise E2EFailure("Xvfb ended at once on ten display numbers; the last said: "
                         + self.log_of("Xvfb"))

    def _try_xvfb(self, number):
        """Starts Xvfb on display `number`; False when it ended before taking it."""
        read_fd, write_fd = os.pipe()
        try:
            proc = self._spawn(
                "Xvfb",
                ["Xvfb", f":{number}", "-displayfd", str(write_fd), "-screen", "0",
                 "1280x1024x24", "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_fd,),
            )
        finally:
            os.close(write_fd)
        # Xvfb writes the number once it accepts connections; EOF means it died.
        chunks = []
        deadline = time.monotonic() + 15.0
        with os.fdopen(read_fd, "rb") as pipe:
            os.set_blocking(pipe.fileno(), False)
            while not chunks or not chunks[-1].endswith(b"\n"):
                if time.monotonic() >= deadline:
                    raise E2EFailure("Xvfb did not report a display within 15 s")
                try:
                    data = pipe.read()
                except BlockingIOError:
                    data = None
                if data:
                    chunks.append(data)
                elif data == b"":
                    if chunks:
                        break
                    proc.wait(5)
                    return False
                else:
                    time.sleep(0.01)
        self.display = ":" + b"".join(chunks).decode().strip()
        self.env = self._clean_env(DISPLAY=self.display, QT_QPA_PLATFORM="xcb")
        return True

    def _clean_env(self, **settings):
        """This machine's environment without its own desktop's traces, plus `settings`."""
        runtime = os.path.join(self._tmp.name, "runtime")
        os.makedirs(runtime, 0o700, exist_ok=True)
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "WAYLAND_", "XDG_SESSION", "DBUS_SESSION"))
               and k not in ("DISPLAY", "XAUTHORITY")}
        env.update(XDG_RUNTIME_DIR=runtime, HOME=self._tmp.name, LC_ALL="C.UTF-8")
        env.update(settings)
        return env

    def _start_openbox(self):
        rc = os.path.join(self._tmp.name, "openbox-rc.xml")
        with open(rc, "w") as f:
            # No key bindings of its own: every key belongs to the program.
            f.write('<?xml version="1.0"?>\n'
                    '<openbox_config xmlns="http://openbox.org/3.4/rc">'
                    '<focus><focusNew>yes</focusNew></focus>'
                    '<keyboard></keyboard><mouse></mouse></openbox_config>\n')
        # openbox runs the --startup command once it is fully up and managing
        # windows; its EWMH root property alone comes earlier than that.
        ready = os.path.join(self._tmp.name, "openbox-ready")
        log = os.path.join(self._tmp.name, "openbox.log")
        self._spawn("openbox", ["openbox", "--sm-disable", "--debug-focus", "--config-file", rc,
                                "--startup", f"touch {shlex.quote(ready)}"], env=self.env,
                    stdout=open(log, "wb"), stderr=subprocess.STDOUT)
        self.window_manager_log = log
        wait_for(lambda: os.path.exists(ready), 10.0, "openbox to manage the display")

    # ------------------------------------------------------------- the program

    def start_program(self, *args, env_changes=None):
        """Starts the program; `env_changes` sets variables of its environment, None unsets."""
        env = dict(self.env)
        for key, value in (env_changes or {}).items():
            if value is None:
                env.pop(key, None)
            else:
                env[key] = value
        self.app = self._spawn("alertsmith", [self.program, *args], env=env)
        return self.app

    def main_window(self):
        """Waits until the program's window "Alertsmith" is shown and has the keyboard focus."""
        def find():
            self._check_app_alive("its window to appear")
            return self.find_window("Alertsmith")
        try:
            win = wait_for(find, self.startup_timeout, 'the window "Alertsmith" to appear')
        except E2EFailure as failure:
            raise E2EFailure(f"{failure}; the program's windows: {self.describe_windows()}; "
                             f"its stderr:\n{self.log_of('alertsmith')}") from None
        self.wait_focused(win, "the window \"Alertsmith\"")
        return win

    def describe_windows(self):
        """The program's windows with their titles, mapped or not, for failure messages."""
        out = self._run(["xdotool", "search", "--pid", str(self.app.pid), "."], check=False)
        names = [f'{w} "{self._run(["xdotool", "getwindowname", w], check=False).strip()}"'
                 f'{"" if self.is_viewable(w) else " (not shown)"}'
                 for w in out.split() if w.isdigit()]
        return ", ".join(names) or "none"

    def _check_app_alive(self, waiting_for):
        if self.app is not None and self.app.poll() is not None:
            raise E2EFailure(f"the program ended with status {self.app.returncode} while "
                             f"waiting for {waiting_for}; its stderr:\n"
                             + self.log_of("alertsmith"))

    def find_window(self, name):
        """The id of a mapped window of the program whose title is exactly `name`, or None."""
        out = self._run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.app.pid),
                         "--name", f"^{_regex_escape(name)}$"], check=False)
        # Checked again by name: a search that matched on the pid alone must not
        # pass the main window off as a message box.
        ids = [w for w in out.split() if w.isdigit() and
               self._run(["xdotool", "getwindowname", w], check=False).rstrip("\n") == name]
        return ids[-1] if ids else None

    def wait_window(self, name, timeout=10.0):
        def find():
            self._check_app_alive(f'a window "{name}"')
            return self.find_window(name)
        win = wait_for(find, timeout, f'a window titled "{name}"')
        self.wait_focused(win, f'the window "{name}"')
        return win

    def no_window(self, name):
        """Fails when a window of the program titled `name` is shown."""
        if self.find_window(name) is not None:
            raise E2EFailure(f'a window "{name}" is shown: {self.describe_windows()}')

    def activate(self, win):
        """Brings `win` back and gives it the focus, as the taskbar does."""
        self._run(["xdotool", "windowactivate", win], check=False)

    def wait_window_gone(self, win, timeout=10.0, what="the window to close"):
        wait_for(lambda: not self.is_viewable(win), timeout, what)

    def wait_menus_closed(self, timeout=10.0):
        """Waits until no menu of the program is shown. A menu holds the keyboard grab
        until the program takes it down, so keys sent before that reach the closing
        menu and are lost, as they would be for a user typing ahead of the screen."""
        def popups():
            out = self._run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                             str(self.app.pid), "."], check=False)
            return [w for w in out.split() if w.isdigit() and "_MENU" in
                    self._run(["xprop", "-id", w, "_NET_WM_WINDOW_TYPE"], check=False)]
        wait_for(lambda: not popups(), timeout, "the program's menus to close")

    def is_viewable(self, win):
        out = self._run(["xwininfo", "-id", win], check=False)
        return "IsViewable" in out

    def focused_window(self):
        return self._run(["xdotool", "getwindowfocus", "-f"], check=False).strip()

    def wait_focused(self, win, what):
        # Without a window manager nobody gives a new window the focus; the
        # program asks for it itself. With one, openbox hands it over.
        try:
            wait_for(lambda: self.has_keyboard(win), 10.0, f"{what} to have the keyboard focus")
        except E2EFailure as failure:
            windows = f"; the program's windows: {self.describe_windows()}" if self.app else ""
            raise E2EFailure(f"{failure}; the focus is on {self.describe_focus()}{windows}"
                             f"{self.focus_decisions()}") from None

    def has_keyboard(self, win):
        """Whether the keys typed now go to `win`: here, whether it has the X focus."""
        return self.focused_window() == win

    def focus_decisions(self):
        """The window manager's last lines about focus, for failure messages."""
        try:
            with open(self.window_manager_log, "rb") as f:
                lines = f.read().decode(errors="replace").splitlines()
        except (OSError, TypeError):
            return ""
        return "; openbox last said:\n  " + "\n  ".join(lines[-25:]) if lines else ""

    def describe_focus(self):
        """The window that has the keyboard focus, its title and whose it is, for failure
        messages."""
        focused = self.focused_window()
        if not focused.isdigit():
            return f"no window ({focused or 'none'})"
        name = self._run(["xdotool", "getwindowname", focused], check=False).strip()
        pid = self._run(["xdotool", "getwindowpid", focused], check=False).strip()
        return f'{focused} "{name}" (process {pid or "unknown"})'

    def window_state(self, win):
        """ICCCM WM_STATE of a managed window: "Normal", "Iconic" or "" (unknown)."""
        out = self._run(["xprop", "-id", win, "WM_STATE"], check=False)
        for line in out.splitlines():
            line = line.strip()
            if line.startswith("window state:"):
                return line.split(":", 1)[1].strip()
        return ""

    def wait_exit(self, timeout=10.0):
        """Waits for the program to end and returns its exit status."""
        try:
            return self.app.wait(timeout)
        except subprocess.TimeoutExpired:
            raise E2EFailure(f"the program did not end within {timeout:g} s") from None

    # ------------------------------------------------------------------ input

    def keys(self, *keys):
        """Presses each key combination in turn, e.g. "alt+t", "Down", "Return"."""
        self._check_app_alive("keys to be taken")
        self._run(["xdotool", "key", "--clearmodifiers", "--delay", "15", *keys])

    def type(self, text):
        """Types `text` as keystrokes; a "\n" is the Return key."""
        self._check_app_alive("typing to be taken")
        lines = text.split("\n")
        for i, line in enumerate(lines):
            if line:
                self._run(["xdotool", "type", "--clearmodifiers", "--delay", "15", "--", line])
            if i < len(lines) - 1:
                self.keys("Return")

    # -------------------------------------------------------------- clipboard

    def clipboard(self):
        """The clipboard's text as another program reads it now, or None when it holds none."""
        try:
            out = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.env,
                                 capture_output=True, timeout=5)
        except subprocess.TimeoutExpired:
            return None
        if out.returncode != 0:
            return None
        return out.stdout.decode("utf-8")

    def put_clipboard(self, text):
        """Another program (an editor, say) copies `text`: xclip owns the clipboard and
        serves it until a program takes the clipboard over."""
        proc = self._spawn("xclip-in", ["xclip", "-i", "-selection", "clipboard", "-quiet"],
                           stdin=subprocess.PIPE, env=self.env)
        proc.stdin.write(text.encode("utf-8"))
        proc.stdin.close()
        self.wait_clipboard(text)

    def wait_clipboard(self, expected, timeout=10.0, reader=None):
        """Waits until the clipboard holds exactly `expected`; reports what it held if not.
        `reader` reads the clipboard (the X clipboard through xclip unless given)."""
        seen = []
        reader = reader or self.clipboard

        def matches():
            text = reader()
            seen.append(text)
            return text == expected
        try:
            wait_for(matches, timeout, "the clipboard to hold the expected text", interval=0.05)
        except E2EFailure:
            raise E2EFailure(f"clipboard mismatch\n  expected: {expected!r}\n  got:      "
                             f"{seen[-1]!r}") from None

    # ---------------------------------------------------------------- helpers

    def _run(self, argv, check=True):
        out = subprocess.run(argv, env=self.env, capture_output=True, timeout=15)
        if check and out.returncode != 0:
            raise E2EFailure(f"{' '.join(argv)} failed: {out.stderr.decode(errors='replace')}")
        return out.stdout.decode(errors="replace")

    def close(self):
        """Ends every process this session started, newest first, by pid."""
        for _name, proc in reversed(self._procs):
            if proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(5)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait(5)
            for stream in (proc.stdout, proc.stderr):
                if stream is not None:
                    stream.close()
        self._procs.clear()
        self._tmp.cleanup()


def _regex_escape(text):
    # xdotool takes a POSIX extended regular expression.
    return "".join("\\" + c if c in r"\.^$|?*+()[]{}" else c for c in text)
