#!/usr/bin/env python3
"""Checks that the command-line examples of the documents print what they show.

usage: check_examples.py ROOT PROGRAM

An example is a line of an indented code block that starts with "$ " and runs
alertsmith (a line ending in a backslash goes on to the next), followed by the
lines it prints, up to the next "$ " line or the end of the block. Each is run
by bash in an empty folder with PROGRAM's folder first on the PATH, and what it
writes to standard output and standard error must be the lines shown, byte for
byte once CR LF is read as a line break. Each example that differs is printed
with its file, line, and what it printed; the status is 1 when there is any.
"""
import os
import subprocess
import sys
import tempfile

DOCUMENTS = ("README.md", "CONTRIBUTING.md", "docs")


def documents(root):
    for name in DOCUMENTS:
        path = os.path.join(root, name)
        if os.path.isdir(path):
            for file in sorted(os.listdir(path)):
                if file.endswith(".md"):
                    yield os.path.join(path, file)
        elif os.path.isfile(path):
            yield path


def examples(text):
    """(line number, command, the lines shown after it) of each example of a text."""
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        stripped = lines[i].lstrip(" ")
        indent = len(lines[i]) - len(stripped)
        if indent < 4 or not stripped.startswith("$ "):
            i += 1
            continue
        number = i + 1
        command = stripped[2:]
        while command.endswith("\\") and i + 1 < len(lines):
            i += 1
            command = command[:-1].rstrip() + " " + lines[i].strip()
        i += 1
        shown = []
        while i < len(lines):
            line = lines[i]
            if line.strip() and (not line.startswith(" " * indent)
                                 or line.lstrip(" ").startswith("$ ")):
                break
            shown.append(line[indent:])
            i += 1
        while shown and not shown[-1].strip():
            shown.pop()
        if any(part.split()[:1] == ["alertsmith"] for part in command.split("|")):
            yield number, command, "\n".join(shown)


def main():
    root, program = sys.argv[1], os.path.abspath(sys.argv[2])
    env = dict(os.environ, PATH=os.path.dirname(program) + os.pathsep + os.environ["PATH"],
               LC_ALL="C.UTF-8")
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    failures = count = 0
    with tempfile.TemporaryDirectory() as folder:
        for path in documents(root):
            with open(path, encoding="utf-8") as f:
                text = f.read()
            for number, command, shown in examples(text):
                count += 1
                run = subprocess.run(["bash", "-c", command], cwd=folder, env=env,
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                     timeout=30)
                printed = run.stdout.decode("utf-8", "replace").replace("\r\n", "\n").rstrip("\n")
                if printed != shown:
                    failures += 1
                    where = os.path.relpath(path, root)
                    print(f"{where}:{number}: $ {command}\n  shows:\n{shown}\n  prints:\n{printed}")
    print(f"{count} examples, {failures} differ")
    return 1 if failures or count == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
