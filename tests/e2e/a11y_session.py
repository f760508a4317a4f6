"""A desktop with the accessibility bus a screen reader reads: a DesktopSession
(Xvfb and openbox) plus a D-Bus session bus of its own and AT-SPI's bus
launcher on it, and the program started with Qt's accessibility bridge on.

The driver reads the program's accessible objects through pyatspi, as Orca
does. pyatspi connects to the session bus named in the environment when it is
first imported, so it is imported only once the bus of this session is up
(`AccessibleDesktop.atspi()`).
"""

import os
import subprocess
import time

from desktop_session import DesktopSession, E2EFailure, wait_for

SYSTEM_PYTHON = "/usr/bin/python3"
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def missing_tools():
    """What this machine lacks for the rig, in words; empty when it has everything."""
    missing = []
    if not os.path.exists(BUS_LAUNCHER):
        missing.append("at-spi2-core")
    try:
        import importlib.util
        if importlib.util.find_spec("pyatspi") is None:
            missing.append("python3-pyatspi")
    except ImportError:
        missing.append("python3-pyatspi")
    if subprocess.run(["sh", "-c", "command -v dbus-daemon"], capture_output=True).returncode:
        missing.append("dbus-daemon")
    return missing


class AccessibleDesktop(DesktopSession):
    def __init__(self, program, startup_timeout=20.0):
        super().__init__(program, window_manager=True, startup_timeout=startup_timeout)
        self._pyatspi = None

    def _start_display(self):
        super()._start_display()
        self._start_bus()

    def _start_bus(self):
        read_fd, write_fd = os.pipe()
        try:
            self._spawn("dbus-daemon", ["dbus-daemon", "--session", "--nofork",
                                        f"--print-address={write_fd}"],
                        pass_fds=(write_fd,), env=self.env)
        finally:
            os.close(write_fd)
        with os.fdopen(read_fd, "rb") as pipe:
            address = pipe.readline().decode().strip()
        if not address:
            raise E2EFailure("dbus-daemon gave no bus address: " + self.log_of("dbus-daemon"))
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        # Qt turns its bridge on when told to, whatever the desktop says.
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.env["QT_ACCESSIBILITY"] = "1"
        self._spawn("at-spi-bus-launcher", [BUS_LAUNCHER, "--launch-immediately"], env=self.env)

        def bus_ready():
            out = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                 "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True, timeout=10)
            return out.returncode == 0
        wait_for(bus_ready, 15.0, "the accessibility bus to start")

    def atspi(self):
        """pyatspi, connected to this session's buses."""
        if self._pyatspi is None:
            for key in ("DBUS_SESSION_BUS_ADDRESS", "DISPLAY"):
                os.environ[key] = self.env[key]
            os.environ.pop("AT_SPI_BUS_ADDRESS", None)
            import pyatspi
            self._pyatspi = pyatspi
        return self._pyatspi

    def application(self, timeout=15.0):
        """The program's accessible application, once it is on the bus."""
        pyatspi = self.atspi()

        def find():
            self._check_app_alive("its accessible application")
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                try:
                    if app is not None and app.get_process_id() == self.app.pid:
                        return app
                except Exception:  # an application that left the bus meanwhile
                    continue
            return None
        return wait_for(find, timeout, "the program on the accessibility bus", interval=0.1)
