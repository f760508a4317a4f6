#!/usr/bin/env python3
"""The link checker against small document trees: each case a tree and the
links it must find broken."""
import os
import tempfile
import unittest

import check_links

CASES = [
    ("links that resolve", {
        "README.md": "# Alertsmith\n[guide](docs/GUIDE.md#copy-as-if--then) "
                     "![pic](docs/a.png) [self](#alertsmith) [web](https://example.org/x.md)\n"
                     "[ref]: docs/GUIDE.md#reading-a-call-and-the-command-line\n",
        "docs/GUIDE.md": "# Guide\n## Copy as If ... Then\n"
                         "## Reading a call, and the command line\n"
                         "## `--edit` and Vim\n[back](../README.md) [code](#--edit-and-vim)\n",
        "docs/a.png": "",
    }, []),
    ("a missing file", {"README.md": "see [it](docs/MISSING.md)\n"},
     ["README.md:1: docs/MISSING.md: no such file"]),
    ("a missing anchor, here and in another file", {
        "README.md": "# Top\n[a](#nowhere)\n[b](GUIDE.md#top)\n",
        "GUIDE.md": "# Guide\n",
    }, ["README.md:2: #nowhere: no heading with the anchor #nowhere",
        "README.md:3: GUIDE.md#top: no heading with the anchor #top"]),
    ("a repeated heading takes a number", {
        "README.md": "# Notes\n## Notes\n[a](#notes-1) [b](#notes-2)\n",
    }, ["README.md:3: #notes-2: no heading with the anchor #notes-2"]),
    ("code is not a link, nor a heading", {
        "README.md": "```\n# not a heading\n[x](nowhere.md)\n```\n`[y](nowhere.md)`\n"
                     "[z](#not-a-heading)\n",
    }, ["README.md:6: #not-a-heading: no heading with the anchor #not-a-heading"]),
    ("a link out of the repository", {"docs/A.md": "[up](../../etc/passwd)\n"},
     ["docs/A.md:1: ../../etc/passwd: leads out of the repository"]),
    ("build folders are not the project's documents", {
        "README.md": "# Top\n",
        "build/x.md": "[gone](nowhere.md)\n",
        "tools/node_modules/y/README.md": "[gone](nowhere.md)\n",
    }, []),
]


class LinkCheckerTest(unittest.TestCase):
    def test_cases(self):
        for name, files, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                for path, text in files.items():
                    full = os.path.join(root, path)
                    os.makedirs(os.path.dirname(full), exist_ok=True)
                    with open(full, "w", encoding="utf-8") as f:
                        f.write(text)
                self.assertEqual(check_links.broken_links(root), expected)


if __name__ == "__main__":
    unittest.main()
