"""A throw-away headless Wayland desktop, with XWayland, in place of Xvfb.

A WaylandSession is a DesktopSession whose display comes from a Wayland
compositor run headless: sway (wlroots) or mutter (GNOME). Both bring XWayland,
so the X helpers of DesktopSession (xdotool, xclip, xprop) work on the program
when it runs through X, and the Wayland helpers here (wtype, wl-paste, the
compositor's own window list) work on it either way.

sway refuses to run as root: as root the session runs it, and the helpers
that must be its own user's, as the unprivileged user `nobody`, and lets root
reach its XWayland. mutter runs as whoever runs the test, on a session bus of
its own. Every process is started through DesktopSession._spawn, so each is
ended by its pid when the session closes.

A compositor that cannot start here raises CompositorUnavailable with the
reason, for the caller to skip on.
"""

import glob
import json
import os
import re
import shutil
import subprocess
import tempfile

from desktop_session import DesktopSession, E2EFailure, wait_for

_NOBODY = 65534


class CompositorUnavailable(Exception):
    """The compositor cannot run on this machine; the message says why."""


class WaylandSession(DesktopSession):
    def __init__(self, program, compositor="sway", startup_timeout=20.0):
        super().__init__(program, window_manager=False, startup_timeout=startup_timeout)
        self.compositor = compositor
        self.wayland_socket = None
        self._runtime = None
        self._as_user = []  # the command prefix that runs a helper as the compositor's user
        self._held_keyboard = None

    # ------------------------------------------------------------------ setup

    def _start_display(self):
        # Its own runtime folder, which the compositor's user must own.
        self._runtime = tempfile.mkdtemp(prefix="alertsmith-wayland-")
        os.chmod(self._runtime, 0o700)
        if self.compositor == "sway":
            self._start_sway()
        elif self.compositor == "mutter":
            self._start_mutter()
        else:
            raise ValueError(f"unknown compositor {self.compositor!r}")

    def _require(self, *programs):
        for program in programs:
            if shutil.which(program) is None:
                raise CompositorUnavailable(f"{program} is not installed")

    def _start_sway(self):
        self._require("sway", "swaymsg", "Xwayland", "setpriv", "xhost", "wtype", "wl-paste")
        if os.geteuid() == 0:
            os.chown(self._runtime, _NOBODY, _NOBODY)
            self._as_user = ["setpriv", f"--reuid={_NOBODY}", f"--regid={_NOBODY}",
                             "--clear-groups"]
        config = os.path.join(self._runtime, "sway.conf")
        x_display_file = os.path.join(self._runtime, "x-display")
        with open(config, "w") as f:
            f.write("xwayland enable\n"
                    "output HEADLESS-1 resolution 1280x1024\n"
                    # sway tells its children the XWayland display it opened.
                    f"exec printf '%s\\n' \"$DISPLAY\" > {x_display_file}.part"
                    f" && mv {x_display_file}.part {x_display_file}\n")
        os.chmod(config, 0o644)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self._runtime,
               "XDG_RUNTIME_DIR": self._runtime, "WLR_BACKENDS": "headless",
               "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman"}
        sway = self._spawn("sway", [*self._as_user, "sway", "-c", config], env=env)

        def up():
            if sway.poll() is not None:
                raise CompositorUnavailable(f"sway ended with status {sway.returncode}: "
                                            + self.log_of("sway")[-1500:])
            sockets = [p for p in glob.glob(os.path.join(self._runtime, "wayland-*"))
                       if not p.endswith(".lock")]
            return (sockets and os.path.exists(x_display_file)
                    and glob.glob(os.path.join(self._runtime, "sway-ipc.*.sock")))
        wait_for(up, 10.0, "sway to open its Wayland display and XWayland")
        self.wayland_socket = sorted(p for p in glob.glob(os.path.join(self._runtime, "wayland-*"))
                                     if not p.endswith(".lock"))[0]
        with open(x_display_file) as f:
            self.display = f.read().strip()
        if not self.display:
            # sway runs on without XWayland when it finds no free X display number.
            raise E2EFailure("sway started without XWayland (no DISPLAY for its programs): "
                             + self.log_of("sway")[-1500:])
        self.env = self._clean_env(WAYLAND_DISPLAY=self.wayland_socket, DISPLAY=self.display)
        if self._as_user:
            # XWayland admits its own user only; root (the program, the X helpers) too.
            self._run([*self._as_user, "env", f"DISPLAY={self.display}",
                       f"XDG_RUNTIME_DIR={self._runtime}", "xhost", "+si:localuser:root"])
        self._hold_a_keyboard()

    def _hold_a_keyboard(self):
        """Gives the seat a keyboard for the whole session, as a desktop has one.

        Each wtype call brings a virtual keyboard of its own and takes it away when it
        ends. Were it the seat's only keyboard, the seat would have none between two
        steps: the window would lose the keyboard focus as one step ends and get it back
        only with the next step's keys. Qt 6.4 on Wayland, when it is slow to handle such
        a focus out, can take the later focus in as nothing new and leave the window
        inactive, and its access keys then do nothing. With a keyboard on the seat all
        along, sway sends the focus out and in together as a step's keyboard comes or
        goes, and Qt takes them as one. A wtype that only waits holds that keyboard; the
        program starts with it there."""
        # Half an hour, in milliseconds: far beyond a case, and within what wtype's
        # sleep in microseconds can count.
        self._held_keyboard = self._spawn("wtype-held-keyboard", ["wtype", "-s", "1800000"],
                                          env=self.env)

        def held():
            inputs = json.loads(self._run(["swaymsg", "-s", self._sway_ipc(), "-t",
                                           "get_inputs", "-r"]))
            return any(i.get("type") == "keyboard" for i in inputs)
        wait_for(held, 10.0, "the session's keyboard to be on the seat")

    def _sway_ipc(self):
        socket = glob.glob(os.path.join(self._runtime, "sway-ipc.*.sock"))
        if not socket:
            raise E2EFailure("sway's IPC socket is not there")
        return socket[0]

    def _start_mutter(self):
        self._require("mutter", "dbus-daemon", "Xwayland")
        read_fd, write_fd = os.pipe()
        try:
            self._spawn("dbus-daemon", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                        f"--print-address={write_fd}"], pass_fds=(write_fd,))
        finally:
            os.close(write_fd)
        with os.fdopen(read_fd, "rb") as pipe:
            bus = pipe.readline().decode().strip()
        if not bus:
            raise CompositorUnavailable("dbus-daemon gave no session bus address: "
                                        + self.log_of("dbus-daemon"))
        name = "wayland-alertsmith"
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self._runtime,
               "XDG_RUNTIME_DIR": self._runtime, "DBUS_SESSION_BUS_ADDRESS": bus}
        mutter = self._spawn("mutter", ["mutter", "--headless", "--wayland", "--sm-disable",
                                        f"--wayland-display={name}",
                                        "--virtual-monitor", "1280x1024"], env=env)

        def display():
            if mutter.poll() is not None:
                raise CompositorUnavailable(f"mutter ended with status {mutter.returncode}: "
                                            + self.log_of("mutter")[-1500:])
            found = re.search(r"Using public X11 display (:\d+)", self.log_of("mutter"))
            auth = glob.glob(os.path.join(self._runtime, ".mutter-Xwaylandauth.*"))
            return found and auth and (found.group(1), auth[0])
        self.display, auth = wait_for(display, 10.0, "mutter to open XWayland")
        self.wayland_socket = os.path.join(self._runtime, name)
        self.env = self._clean_env(WAYLAND_DISPLAY=self.wayland_socket, DISPLAY=self.display,
                                   XAUTHORITY=auth)
        wait_for(lambda: self._run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                   check=False).count("window id") > 0,
                 10.0, "mutter to manage its XWayland display")

    def close(self):
        super().close()
        if self._runtime:
            shutil.rmtree(self._runtime, ignore_errors=True)
            self._runtime = None

    # -------------------------------------------------- the compositor's view

    def wayland_views(self):
        """The compositor's windows (sway): dicts with name, shell ("xdg_shell" for a
        Wayland window, "xwayland" for an X one), app_id (Wayland), class (X), pid, focused."""
        tree = json.loads(self._run(["swaymsg", "-s", self._sway_ipc(), "-t", "get_tree", "-r"]))
        views = []

        def walk(node):
            if node.get("type") in ("con", "floating_con") and node.get("pid"):
                view = {k: node.get(k) for k in ("name", "shell", "app_id", "pid", "focused")}
                view["class"] = (node.get("window_properties") or {}).get("class")
                views.append(view)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)
        walk(tree)
        return views

    def wait_view(self, name, timeout=None):
        """Waits for the program's window titled `name` in the compositor's list, focused."""
        def find():
            self._check_app_alive(f'its window "{name}"')
            found = [v for v in self.wayland_views()
                     if v["name"] == name and v["pid"] == self.app.pid and v["focused"]]
            return found[0] if found else None
        try:
            return wait_for(find, timeout or self.startup_timeout,
                            f'the window "{name}" to be shown and focused')
        except E2EFailure as failure:
            raise E2EFailure(f"{failure}; the compositor shows {self.wayland_views()}; "
                             f"the program's stderr:\n{self.log_of('alertsmith')}") from None

    # ------------------------------------------------------ Wayland's own input

    def wayland_keys(self, *combos):
        """Presses each combination ("alt+c", "Escape", "Down") on a virtual keyboard."""
        argv = []
        for combo in combos:
            *modifiers, key = combo.split("+")
            for modifier in modifiers:
                argv += ["-M", modifier]
            argv += ["-k", key]
            for modifier in reversed(modifiers):
                argv += ["-m", modifier]
        self._wtype(argv)

    def wayland_type(self, text):
        self._wtype(["--", text])

    def _wtype(self, argv):
        self._check_app_alive("keys to be taken")
        if self._held_keyboard and self._held_keyboard.poll() is not None:
            raise E2EFailure("the session's held keyboard (a waiting wtype) ended with status "
                             f"{self._held_keyboard.returncode}: "
                             + self.log_of("wtype-held-keyboard"))
        # One call per step keeps the modifiers with the keys.
        self._run(["wtype", "-d", "15", *argv])

    def wayland_clipboard(self):
        """The Wayland clipboard's text as another program reads it now, or None."""
        try:
            out = subprocess.run(["wl-paste", "--no-newline"], env=self.env,
                                 capture_output=True, timeout=5)
        except subprocess.TimeoutExpired:
            return None
        return out.stdout.decode("utf-8") if out.returncode == 0 else None

    def wait_wayland_clipboard(self, expected, timeout=10.0):
        self.wait_clipboard(expected, timeout, reader=self.wayland_clipboard)
