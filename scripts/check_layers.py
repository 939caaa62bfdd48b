#!/usr/bin/env python3
"""Checks that every #include "..." of the project's sources points down the layers or stays in
its own folder, by the table below. Prints each include that points up or sideways as
FILE:LINE and exits 1; exits 0 when there is none.

A source belongs to the longest folder of the table that holds it (archive/win/x.cpp to
archive/win, archive/x.cpp to archive); a source in a folder the table does not name is an error
too, so that a new folder gets its row. A folder named on the right-hand side admits the files of
its subfolders as well. An include is looked up the way the compiler looks it up: beside the
including file, then from the source root, then in the extra include folders.

Usage: python3 scripts/check_layers.py [SOURCE_ROOT]
"""

import os
import re
import sys

ANYTHING = None  # tests and tools may include any folder

# What sits below the programs of product/: the layers a program may use besides the command
# line's library.
BELOW_PRODUCT = ["install", "archive", "codecs", "vcl", "win", "rtl"]

# --- The layer table: folder -> the folders its sources may include ---
LAYERS = {
    "rtl":              ["rtl"],
    "codecs":           ["codecs", "rtl"],
    "win":              ["win", "rtl"],
    "archive":          ["archive", "codecs", "rtl"],
    "archive/win":      ["archive", "codecs", "rtl", "win"],
    "formats":          ["formats", "codecs", "rtl"],
    "vcl":              ["vcl", "win", "rtl"],
    "install":          ["install", "archive", "codecs", "win", "rtl"],
    "wizard":           ["wizard", "install", "archive", "codecs", "vcl", "win", "rtl", "resources/rc"],
    "setup":            ["setup", "wizard", "install", "archive", "codecs", "vcl", "win", "rtl", "resources/rc"],
    "resources":        ["resources"],
    "product/cli":      ["product/cli", "archive", "codecs", "rtl", "win"],
    "product/vellamix": ["product/vellamix", "product/cli"] + BELOW_PRODUCT,
    "product/zoded":    ["product/zoded", "product/cli"] + BELOW_PRODUCT,
    "product/unsetup":  ["product/unsetup", "product/cli"] + BELOW_PRODUCT,
    "tests":            ANYTHING,
    "bench":            ANYTHING,
    "fuzz":             ANYTHING,
}

# Include folders besides the source root, as the build gives them (the resource scripts and
# their tests find the resource numbers there).
EXTRA_INCLUDE_DIRS = ["resources/rc"]

SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp", ".rc", ".inc")
SKIPPED_DIRS = {"build"}  # the build folders, at the top
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def within(path, folder):
    """True when path (relative, with slashes) lies in folder or one of its subfolders."""
    return path == folder or path.startswith(folder + "/")


def row_of(path):
    """The longest folder of the table that holds path, or None."""
    rows = [folder for folder in LAYERS if within(path, folder)]
    return max(rows, key=len) if rows else None


def resolve(root, source, included):
    """The included file's path relative to root, found as the compiler finds it, or None."""
    candidates = [os.path.join(root, os.path.dirname(source), included), os.path.join(root, included)]
    candidates += [os.path.join(root, folder, included) for folder in EXTRA_INCLUDE_DIRS]
    for candidate in candidates:
        if os.path.isfile(candidate):
            relative = os.path.relpath(os.path.normpath(candidate), root).replace(os.sep, "/")
            return None if relative.startswith("../") else relative
    return None


def sources(root):
    for directory, subdirectories, files in os.walk(root):
        relative_dir = os.path.relpath(directory, root).replace(os.sep, "/")
        subdirectories[:] = sorted(d for d in subdirectories
                                   if not d.startswith(".") and not (relative_dir == "." and d in SKIPPED_DIRS))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.normpath(os.path.join(relative_dir, name)).replace(os.sep, "/")


def check(root):
    """Returns the list of complaints, one line each, and the number of includes read."""
    complaints = []
    includes = 0
    for source in sources(root):
        row = row_of(source)
        if row is None:
            complaints.append(f"{source}: its folder has no row in the layer table of scripts/check_layers.py")
            continue
        allowed = LAYERS[row]
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                includes += 1
                included = resolve(root, source, match.group(1))
                if included is None:
                    complaints.append(f'{source}:{number}: cannot find "{match.group(1)}" in the tree')
                    continue
                if allowed is ANYTHING or any(within(included, folder) for folder in allowed):
                    continue
                complaints.append(f'{source}:{number}: {row}/ may not include "{included}" '
                                  f'({row}/ includes only {", ".join(f + "/" for f in allowed)})')
    return complaints, includes


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    complaints, includes = check(root)
    for complaint in complaints:
        print(complaint)
    if complaints:
        print(f"layer check: {len(complaints)} complaint(s) against the layer table", file=sys.stderr)
        return 1
    print(f"layer check: all {includes} includes point down or stay in their folder")
    return 0


if __name__ == "__main__":
    sys.exit(main())
