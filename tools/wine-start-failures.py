#!/usr/bin/env python3
"""Sorts the cases that failed in the last CTest run of a build folder.

usage: wine-start-failures.py BUILD/Testing/Temporary

Prints on one line the numbers of the failed cases whose output shows that
Wine could not start the program ("failed to map the shared user data"),
then "--", then the numbers of the other failed cases.
"""
import re
import sys
from pathlib import Path

MESSAGE = "failed to map the shared user data"


def main(folder):
    folder = Path(folder)
    failed_log = folder / "LastTestsFailed.log"
    failed = []
    if failed_log.exists():
        for line in failed_log.read_text(errors="replace").splitlines():
            number, _, _ = line.partition(":")
            if number.strip().isdigit():
                failed.append(int(number))
    # LastTest.log: per case "N/M Testing: name", its output, then its result.
    outputs = {}
    current = None
    for line in (folder / "LastTest.log").read_text(errors="replace").splitlines():
        start = re.match(r"^(\d+)/\d+ Testing: ", line)
        if start:
            current = int(start.group(1))
            outputs[current] = []
        elif current is not None:
            outputs[current].append(line)
    not_started = [n for n in failed if MESSAGE in "\n".join(outputs.get(n, []))]
    others = [n for n in failed if n not in not_started]
    print(" ".join(str(n) for n in not_started + ["--"] + others))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
