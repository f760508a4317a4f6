#!/usr/bin/env python3
"""Checks that the files which cannot take the product's version and copyright
from the build say what cmake/ProductInfo.cmake says.

usage: check_product_info.py ROOT

The build hands the name, version and copyright to the program, the packages
and the Windows version information; the licence, the help file, the
AppStream metainfo, the editor packages and the README carry copies of their
own, which a new version or year must change too.
"""
import json
import os
import re
import sys


def product_info(root):
    with open(os.path.join(root, "cmake", "ProductInfo.cmake"), encoding="utf-8") as f:
        text = f.read()
    values = {name: quoted or plain for name, quoted, plain in
              re.findall(r'^set\((ALERTSMITH_\w+) (?:"([^"]*)"|([^\s)]+))\)', text, re.M)}
    for name, value in values.items():
        values[name] = re.sub(r"\$\{(\w+)\}", lambda m: values[m.group(1)], value)
    return values


def problems(root):
    info = product_info(root)
    version = info["ALERTSMITH_VERSION"]
    short_version = ".".join(version.split(".")[:3])
    copyright_line = info["ALERTSMITH_LEGAL_COPYRIGHT"]

    def read(path):
        with open(os.path.join(root, path), encoding="utf-8") as f:
            return f.read()

    with_vscode = json.loads(read("editors/vscode/package.json"))
    checks = [
        ("LICENSE", copyright_line in read("LICENSE"), copyright_line),
        ("resources/alertsmith.hlp",
         f"{info['ALERTSMITH_PRODUCT_NAME']}, {copyright_line}." in read("resources/alertsmith.hlp"),
         f"{info['ALERTSMITH_PRODUCT_NAME']}, {copyright_line}."),
        ("README.md", copyright_line in read("README.md"), copyright_line),
        ("resources/org.alertsmith.Alertsmith.metainfo.xml",
         re.search(r'<release version="([^"]+)"', read(
             "resources/org.alertsmith.Alertsmith.metainfo.xml")).group(1) == version,
         f'the newest release version="{version}"'),
        ("editors/vscode/package.json", with_vscode["version"] == short_version,
         f'"version": "{short_version}"'),
        ("editors/emacs/alertsmith.el",
         re.search(r"^;; Version: (\S+)$", read("editors/emacs/alertsmith.el"), re.M).group(1)
         == short_version, f";; Version: {short_version}"),
    ]
    return [f"{path}: should say {wanted}, as cmake/ProductInfo.cmake does"
            for path, agrees, wanted in checks if not agrees]


def main(argv):
    if len(argv) != 2:
        print("usage: check_product_info.py ROOT", file=sys.stderr)
        return 2
    found = problems(argv[1])
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
