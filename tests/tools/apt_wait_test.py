#!/usr/bin/env python3
"""tools/apt-wait.sh against a package manager that another program holds.

A stand-in holds a lock of a private apt set-up (APT_CONFIG points apt's
folders into a temporary one) the way dpkg does, with fcntl, and a stand-in
apt-get on the PATH records how it was run, so no real package is touched.
"""
import fcntl
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
HELPER = os.path.join(HERE, "..", "..", "tools", "apt-wait.sh")
DEADLINE = 30.0


class AptWaitTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        root = self.dir.name
        for folder in ("dpkg", "lists", "archives", "bin"):
            os.makedirs(os.path.join(root, folder))
        open(os.path.join(root, "dpkg", "status"), "w").close()
        self.config = os.path.join(root, "apt.conf")
        with open(self.config, "w") as f:
            f.write(f'Dir::State::status "{root}/dpkg/status";\n'
                    f'Dir::State::Lists "{root}/lists/";\n'
                    f'Dir::Cache::archives "{root}/archives/";\n')
        self.ran = os.path.join(root, "apt-get-ran")
        stand_in = os.path.join(root, "bin", "apt-get")
        with open(stand_in, "w") as f:
            f.write(f'#!/bin/sh\necho "$*" >> "{self.ran}"\n')
        os.chmod(stand_in, 0o755)
        self.frontend_lock = os.path.join(root, "dpkg", "lock-frontend")

    def tearDown(self):
        self.dir.cleanup()

    def start(self, wait_limit):
        env = dict(os.environ, APT_CONFIG=self.config, ALERTSMITH_APT_WAIT=str(wait_limit),
                   PATH=os.path.join(self.dir.name, "bin") + os.pathsep + os.environ["PATH"])
        return subprocess.Popen(["bash", "-c", f'set -euo pipefail; . "{HELPER}"; '
                                 'apt_get install -y -qq some-package'],
                                env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                text=True)

    def held_lock(self):
        """A lock on the dpkg frontend lock file, held as dpkg holds it."""
        lock = open(self.frontend_lock, "w")
        fcntl.lockf(lock, fcntl.LOCK_EX)
        return lock

    def apt_get_runs(self):
        if not os.path.exists(self.ran):
            return []
        with open(self.ran) as f:
            return f.read().splitlines()

    def test_a_free_package_manager_is_used_at_once_and_nothing_is_said(self):
        run = self.start(wait_limit=60)
        out, err = run.communicate(timeout=DEADLINE)
        self.assertEqual((run.returncode, out, err), (0, "", ""))
        self.assertEqual(self.apt_get_runs(),
                         ["-o DPkg::Lock::Timeout=60 install -y -qq some-package"])

    def test_a_held_lock_is_waited_for_and_said_once(self):
        lock = self.held_lock()
        run = self.start(wait_limit=600)
        first = run.stdout.readline()  # the waiting line comes before any apt-get
        self.assertIn(f"Waiting for the package manager: process {os.getpid()} ", first)
        self.assertIn(self.frontend_lock, first)
        self.assertEqual(self.apt_get_runs(), [])
        lock.close()
        out, err = run.communicate(timeout=DEADLINE)
        self.assertEqual((run.returncode, out, err), (0, "", ""))
        self.assertEqual(self.apt_get_runs(),
                         ["-o DPkg::Lock::Timeout=600 install -y -qq some-package"])

    def test_a_lock_held_past_the_longest_wait_fails_with_a_reason(self):
        lock = self.held_lock()
        run = self.start(wait_limit=1)
        out, err = run.communicate(timeout=DEADLINE)
        lock.close()
        self.assertNotEqual(run.returncode, 0)
        self.assertEqual(out.count("Waiting for the package manager"), 1)
        self.assertIn("The package manager is still busy after 1 s", err)
        self.assertEqual(self.apt_get_runs(), [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[1:])
