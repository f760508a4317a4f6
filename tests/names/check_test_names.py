#!/usr/bin/env python3
"""Checks the names CTest gives the GoogleTest cases of the given programs.

usage: check_test_names.py PROGRAM...

Each case becomes a CTest test named as gtest_discover_tests names it: the
suite, the test, and for a value-parameterised test the printed value in
place of its index. Those names must each appear once across all programs
(a name shared by two cases runs, reruns and reports them as one), must be
one line of printable text, and must come out the same on every listing: a
name holding an address changes from run to run, so `ctest -R` and
`ctest --rerun-failed` cannot find the case again.
"""
import collections
import os
import re
import subprocess
import sys

PARAM = re.compile(r"/[0-9]+[ #]+GetParam\(\) = ")


def ctest_names(program):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    listing = subprocess.run([program, "--gtest_list_tests"], env=env, check=True,
                             capture_output=True, timeout=60).stdout
    names = []
    suite = None
    for raw in listing.split(b"\n"):
        line = raw.decode("utf-8", "replace").rstrip("\r")
        if not line.strip():
            continue
        if not line.startswith(" "):
            # "Suite." or "Suite.  # TypeParam = T"
            suite = re.sub(r"\.? +#.*", "", line).rstrip(".")
            suite = re.sub(r"^DISABLED_", "", suite)
            continue
        test = line.strip()
        if "#" in test and PARAM.search(test):
            test = PARAM.sub("/", test, count=1)
        else:
            test = re.sub(r" +#.*", "", test)
        names.append(f"{suite}.{re.sub(r'^DISABLED_', '', test)}")
    return names


def main(programs):
    faults = []
    where = collections.defaultdict(list)
    for program in programs:
        first = ctest_names(program)
        second = ctest_names(program)
        if first != second:
            changed = sorted(set(first) ^ set(second))
            faults.append(f"{os.path.basename(program)}: names change between listings, "
                          f"e.g. {changed[0]!r}")
        for name in first:
            where[name].append(os.path.basename(program))
            if any(ord(c) < 0x20 for c in name):
                faults.append(f"{os.path.basename(program)}: a name with a control "
                              f"character: {name!r}")
    for name, programs_of in where.items():
        if len(programs_of) > 1:
            faults.append(f"{len(programs_of)} cases named {name!r} "
                          f"({', '.join(sorted(set(programs_of)))})")
    for fault in faults:
        print(fault)
    print(f"{sum(len(p) for p in where.values())} cases, {len(where)} names, "
          f"{len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
