"""Starts Debian's Orca as its command (/usr/bin/orca) does, with the same
arguments, but as one Orca of many: the command refuses to start while another
Orca of the same user runs (it looks for processes named "orca"), and names
its own process "orca". Each test's Orca has a desktop and a bus of its own,
so the tests run side by side; this one keeps the name of its interpreter, so
no other Orca counts it either."""

import importlib.machinery
import importlib.util
import sys

ORCA_COMMAND = "/usr/bin/orca"

loader = importlib.machinery.SourceFileLoader("orca_command", ORCA_COMMAND)
found = importlib.util.spec_from_loader("orca_command", loader)
command = importlib.util.module_from_spec(found)
loader.exec_module(command)
command.otherOrcas = lambda: []
command.setProcessName = lambda _name: None
sys.argv[0] = ORCA_COMMAND
sys.exit(command.main())
