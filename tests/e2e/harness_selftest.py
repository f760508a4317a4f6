#!/usr/bin/env python3
"""The end-to-end harness's own promises, checked with stand-in programs: a
program that never shows its window, or dies at once, fails the run with a
message saying so within the bound (no hang), and closing a session ends every
process it started.
"""

import os
import sys
import time

from desktop_session import DesktopSession, E2EFailure


def expect_failure(program, args, needle, bound):
    with DesktopSession(program, startup_timeout=2.0) as session:
        session.start_program(*args)
        # Only the wait is timed: making the desktop and starting the program
        # take what the machine gives them, and are no part of the promise.
        started = time.monotonic()
        try:
            session.main_window()
        except E2EFailure as failure:
            elapsed = time.monotonic() - started
            if needle not in str(failure):
                raise AssertionError(f"{program}: message {str(failure)!r} lacks {needle!r}")
            if elapsed > bound:
                raise AssertionError(f"{program}: took {elapsed:.1f} s to fail, bound {bound} s")
            pids = [p.pid for _, p in session._procs]
        else:
            raise AssertionError(f"{program}: a window was reported that was never shown")
    for pid in pids:
        try:
            os.kill(pid, 0)
        except ProcessLookupError:
            continue
        # A zombie is gone for every purpose but the process table.
        with open(f"/proc/{pid}/stat") as f:
            if f.read().split(") ", 1)[1][0] != "Z":
                raise AssertionError(f"process {pid} is still running after the session closed")


def main():
    # Runs on, showing nothing: the wait for the window must give up long
    # before the program would end by itself (60 s), however slow the machine.
    expect_failure("sleep", ["60"], 'the window "Alertsmith" to appear', bound=30.0)
    # Ends at once: reported with its status, not waited out.
    expect_failure("false", [], "ended with status 1", bound=30.0)
    print("ok harness: a missing window fails in bounded time and leaves no process")
    return 0


if __name__ == "__main__":
    sys.exit(main())
