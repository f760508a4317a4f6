#!/usr/bin/env python3
"""Checks that every link between the project's Markdown documents resolves.

usage: check_links.py ROOT

Every relative link and picture of every Markdown file under ROOT (build
folders and installed node modules left out) must name a file or folder that
exists inside ROOT, and every #anchor, in the same file or another Markdown
file, must be the anchor of one of its headings as GitHub makes them. Links
with a scheme (https:, mailto:) are not followed. Each broken link is printed
with its file and line; the status is 1 when there is any.
"""
import os
import re
import sys
from urllib.parse import unquote

SKIPPED_DIRS = {".git", "node_modules"}
INLINE_LINK = re.compile(r"!?\[(?:[^\[\]]|\[[^\[\]]*\])*\]\(\s*<?([^)\s>]*)>?(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE_DEFINITION = re.compile(r"^ {0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s+.*)?$")
HEADING = re.compile(r"^ {0,3}(#{1,6})\s+(.*?)\s*#*\s*$")
FENCE = re.compile(r"^ {0,3}(```+|~~~+)")
CODE_SPAN = re.compile(r"(`+)(.+?)\1")
SCHEME = re.compile(r"^[A-Za-z][A-Za-z0-9+.-]*:")


def markdown_files(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs
                         if d not in SKIPPED_DIRS and not d.startswith("build"))
        for name in sorted(files):
            if name.lower().endswith(".md"):
                yield os.path.join(folder, name)


def prose_lines(text):
    """The lines outside fenced code blocks, numbered from 1."""
    fence = None
    for number, line in enumerate(text.split("\n"), 1):
        match = FENCE.match(line)
        if fence:
            if match and match.group(1)[0] == fence[0] and len(match.group(1)) >= len(fence):
                fence = None
            continue
        if match:
            fence = match.group(1)
            continue
        yield number, line


def slug(heading):
    """The anchor GitHub gives a heading: its text, lower case, without markup
    and punctuation, blanks as hyphens."""
    text = CODE_SPAN.sub(lambda m: m.group(2), heading)
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", text)
    text = re.sub(r"<[^>]+>", "", text).lower()
    text = "".join(c for c in text if c.isalnum() or c in " -_")
    return text.replace(" ", "-")


def anchors(text):
    found = set()
    counts = {}
    for _, line in prose_lines(text):
        match = HEADING.match(line)
        if not match:
            continue
        base = slug(match.group(2))
        seen = counts.get(base, 0)
        counts[base] = seen + 1
        found.add(base if seen == 0 else f"{base}-{seen}")
    return found


def links(text):
    for number, line in prose_lines(text):
        definition = REFERENCE_DEFINITION.match(line)
        if definition:
            yield number, definition.group(1)
            continue
        for match in INLINE_LINK.finditer(CODE_SPAN.sub("", line)):
            yield number, match.group(1)


def broken_links(root):
    root = os.path.realpath(root)
    texts = {}

    def read(path):
        if path not in texts:
            with open(path, encoding="utf-8") as f:
                texts[path] = f.read()
        return texts[path]

    problems = []
    for path in markdown_files(root):
        shown = os.path.relpath(path, root)
        for number, target in links(read(path)):
            if not target or SCHEME.match(target) or target.startswith("//"):
                continue
            file_part, _, anchor = target.partition("#")
            linked = os.path.realpath(
                os.path.join(os.path.dirname(path), unquote(file_part))) if file_part else path
            where = f"{shown}:{number}: {target}"
            if os.path.commonpath([root, linked]) != root:
                problems.append(f"{where}: leads out of the repository")
            elif not os.path.exists(linked):
                problems.append(f"{where}: no such file")
            elif anchor:
                if not linked.lower().endswith(".md"):
                    problems.append(f"{where}: an anchor in a file that is not Markdown")
                elif unquote(anchor).lower() not in anchors(read(linked)):
                    problems.append(f"{where}: no heading with the anchor #{anchor}")
    return problems


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().split("\n\n")[1], file=sys.stderr)
        return 2
    problems = broken_links(argv[1])
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
