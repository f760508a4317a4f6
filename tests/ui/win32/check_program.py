#!/usr/bin/env python3
"""Checks that the Windows program stands alone: a 64-bit (PE32+) GUI
program under 3 MB that imports nothing but Windows's own DLLs, so that no
MinGW, C++ runtime or thread library DLL has to go beside it.

  check_program.py PROGRAM.exe              a GUI program
  check_program.py --console PROGRAM.com    a console program (the companion)
"""

import os
import struct
import sys

LARGEST = 3 * 1024 * 1024
# DLLs every Windows has (msvcrt.dll among them).
SYSTEM_DLLS = {"advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll", "kernel32.dll",
               "msvcrt.dll", "ole32.dll", "shell32.dll", "shlwapi.dll", "user32.dll",
               "uxtheme.dll", "version.dll"}


def imports_of(data):
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("not a PE file")
    machine, sections, _, _, _, optional_size, _ = struct.unpack_from("<HHIIIHH", data, pe + 4)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    subsystem = struct.unpack_from("<H", data, optional + 68)[0]
    import_rva = struct.unpack_from("<I", data, optional + 112 + 8)[0]
    table = optional + optional_size
    spans = [struct.unpack_from("<IIII", data, table + 40 * i + 8) for i in range(sections)]

    def at(rva):
        for size, address, _, raw in spans:
            if address <= rva < address + max(size, 1):
                return rva - address + raw
        raise ValueError(f"address {rva:#x} lies in no section")
    names = []
    entry = at(import_rva)
    while True:
        name_rva = struct.unpack_from("<I", data, entry + 12)[0]
        if name_rva == 0:
            break
        start = at(name_rva)
        names.append(data[start:data.index(b"\0", start)].decode().lower())
        entry += 20
    return machine, magic, subsystem, names


def main(argv):
    console = argv[1:2] == ["--console"]
    if console:
        argv = argv[:1] + argv[2:]
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[1], "rb") as f:
        data = f.read()
    machine, magic, subsystem, names = imports_of(data)
    problems = []
    if machine != 0x8664 or magic != 0x20B:
        problems.append(f"not a 64-bit PE32+ program (machine {machine:#x}, magic {magic:#x})")
    kind, wanted = ("console", 3) if console else ("GUI", 2)
    if subsystem != wanted:
        problems.append(f"not a {kind} program (subsystem {subsystem})")
    if len(data) >= LARGEST:
        problems.append(f"{len(data)} bytes, not under {LARGEST}")
    foreign = sorted(set(names) - SYSTEM_DLLS)
    if foreign:
        problems.append("needs DLLs Windows does not have: " + ", ".join(foreign))
    if problems:
        print(f"{os.path.basename(argv[1])}: " + "; ".join(problems), file=sys.stderr)
        return 1
    print(f"{os.path.basename(argv[1])}: PE32+ {kind}, {len(data)} bytes, imports {', '.join(names)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
