#!/usr/bin/env python3
"""Checks the layers against the table below, the one statement of them:

- every #include "..." of the project's sources points down the layers or stays in its own folder;
- every CMake link line of a layer (target_link_libraries in its CMakeLists.txt) links only
  targets of layers its row names, and a layer links (directly or through what it links) the
  targets of every layer its sources include;
- the layer table of the documentation, between the lines <!-- layers:begin --> and
  <!-- layers:end --> of README.md or a file of docs/, is the table this script prints
  (--print-table prints it, to paste there).

Prints each disagreement and exits 1; exits 0 when there is none.

A source belongs to the longest folder of the table that holds it (archive/win/x.cpp to
archive/win, archive/x.cpp to archive); a source in a folder the table does not name is an error
too, so that a new folder gets its row. A folder named on the right-hand side admits the files of
its subfolders as well. An include is looked up the way the compiler looks it up: beside the
including file, then from the source root, then in the extra include folders.

The compiler finds every header from the source root, whatever the layer: this check, run first by
the test command and by ctest, is what holds the layers apart.

Usage: python3 scripts/check_layers.py [SOURCE_ROOT]
       python3 scripts/check_layers.py --print-table
"""

import os
import re
import sys

ANYTHING = None  # tests and tools may include any folder

# What sits below the programs of product/: the layers a program may use besides the command
# line's library.
BELOW_PRODUCT = ["install", "archive", "codecs", "vcl", "win", "rtl", "facts"]

# --- The layer table: folder -> the folders its sources may include, lowest layer first ---
LAYERS = {
    "facts":            ["facts"],
    "rtl":              ["rtl"],
    "codecs":           ["codecs", "rtl"],
    "win":              ["win", "rtl"],
    "archive":          ["archive", "codecs", "rtl"],
    "archive/win":      ["archive", "codecs", "rtl", "win"],
    "formats":          ["formats", "codecs", "rtl"],
    "formats/vma":      ["formats/vma", "formats", "archive", "codecs", "rtl"],
    "vcl":              ["vcl", "win", "rtl"],
    "install":          ["install", "archive", "win", "rtl", "facts"],
    "wizard":           ["wizard", "install", "archive", "vcl", "win", "rtl", "facts", "resources/rc"],
    "setup":            ["setup", "wizard", "install", "archive", "vcl", "win", "rtl", "facts", "resources/rc"],
    "resources":        ["resources"],
    "product/cli":      ["product/cli", "formats", "archive", "codecs", "rtl", "win", "facts"],
    "product/vellamix": ["product/vellamix", "product/cli"] + BELOW_PRODUCT,
    "product/zoded":    ["product/zoded", "product/cli"] + BELOW_PRODUCT,
    "product/unsetup":  ["product/unsetup", "product/cli"] + BELOW_PRODUCT,
    "tests":            ANYTHING,
    "bench":            ANYTHING,
    "fuzz":             ANYTHING,
}

# What each layer is, for the printed table.
ROLES = {
    "facts":            "the product's names, extensions, command words, package entries",
    "rtl":              "portable run-time pieces",
    "codecs":           "coder byte stream, methods 1, 2, 4",
    "win":              "Win32 platform pieces (Windows only)",
    "archive":          "format, TCompress, entry walk, writer",
    "archive/win":      "an archive read from the program's resources",
    "formats":          "the archive-format interface, ZIP and LZH",
    "formats/vma":      "the archiver's own format behind that interface",
    "vcl":              "form library (Windows only)",
    "install":          "install steps, Remove all",
    "wizard":           "TMainForm and its pages",
    "setup":            "setup.exe, its switches and unattended run",
    "resources":        "pictures, texts, packages, resource scripts",
    "product/cli":      "the command line's library",
    "product/vellamix": "the archiver: command line; on Windows its window",
    "product/zoded":    "ZoDED.exe, the console unpacker",
    "product/unsetup":  "UnSetUp.exe, the uninstaller",
    "tests":            "the tests",
    "bench":            "the codec benchmark",
    "fuzz":             "the fuzz targets",
}

# Layers whose targets are data a program carries (compiled resource scripts), not code: any
# layer may link them, and including their headers (resource numbers) asks for no link.
DATA_LAYERS = {"resources"}

# The marker lines around the layer table in the documentation.
TABLE_BEGIN = "<!-- layers:begin -->"
TABLE_END = "<!-- layers:end -->"
DOCUMENTS = ["README.md", "docs"]  # where the table is looked for: a file, or the .md files of a folder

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


def check_includes(root):
    """Returns the complaints about includes, one line each, the number of includes read, and for
    each row the files its sources include from other rows."""
    complaints = []
    includes = 0
    included_by_row = {}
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
                included_by_row.setdefault(row, set()).add(included)
                if allowed is ANYTHING or any(within(included, folder) for folder in allowed):
                    continue
                complaints.append(f'{source}:{number}: {row}/ may not include "{included}" '
                                  f'({row}/ includes only {", ".join(f + "/" for f in allowed)})')
    return complaints, includes, included_by_row


# --- The link lines ---

CMAKE_COMMAND = re.compile(r"\b(add_library|add_executable|target_link_libraries)\s*\(([^)]*)\)", re.S)
CMAKE_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "STATIC", "SHARED", "OBJECT", "WIN32", "ALIAS"}


def cmake_commands(path):
    """The add_library, add_executable and target_link_libraries calls of a CMakeLists.txt, each
    as (command, [arguments]), comments left out."""
    with open(path, encoding="utf-8") as text:
        code = "\n".join(line.split("#", 1)[0] for line in text)
    for match in CMAKE_COMMAND.finditer(code):
        yield match.group(1), match.group(2).split()


def read_targets(root):
    """The project's targets: name -> the folder of the CMakeLists.txt that makes it, and
    name -> the targets it links (every link line of it, on every platform)."""
    homes, links = {}, {}
    for folder in [row for row in LAYERS if LAYERS[row] is not ANYTHING]:
        path = os.path.join(root, folder, "CMakeLists.txt")
        if not os.path.isfile(path):
            continue
        for command, arguments in cmake_commands(path):
            if not arguments:
                continue
            if command == "target_link_libraries":
                links.setdefault(arguments[0], []).extend(a for a in arguments[1:] if a not in CMAKE_KEYWORDS)
            else:
                homes[arguments[0]] = folder
    return homes, {target: [t for t in linked if t in homes] for target, linked in links.items()}


def linked_closure(target, links):
    """The targets target links, directly or through them."""
    seen, waiting = set(), [target]
    while waiting:
        for linked in links.get(waiting.pop(), []):
            if linked not in seen:
                seen.add(linked)
                waiting.append(linked)
    return seen


def check_links(root, included_by_row):
    """The complaints about link lines against the table. A target belongs to the rows of the
    folder whose CMakeLists.txt makes it, and of its subfolders that make no target of their own
    (archive/win's sources are built into archive's library)."""
    complaints = []
    homes, links = read_targets(root)
    target_folders = set(homes.values())

    def home_of(path):
        """The folder of the targets that build path: the longest folder holding it that makes one."""
        return max((folder for folder in target_folders if within(path, folder)), key=len, default=None)

    rows_of_home = {}
    for row in LAYERS:
        if LAYERS[row] is not ANYTHING and home_of(row) is not None:
            rows_of_home.setdefault(home_of(row), []).append(row)
    for target, linked in sorted(links.items()):
        if target not in homes:
            continue
        rows = rows_of_home[homes[target]]
        allowed = {folder for row in rows for folder in LAYERS[row]}
        for other in linked:
            other_row = row_of(homes[other])
            if other_row in DATA_LAYERS or any(within(homes[other], folder) for folder in allowed):
                continue
            complaints.append(f"{homes[target]}/CMakeLists.txt: {target} may not link {other} ({other_row}/): "
                              f"{' and '.join(r + '/' for r in rows)} {'uses' if len(rows) == 1 else 'use'} only {', '.join(f + '/' for f in sorted(allowed))}")
    # Every folder a row's sources include from is linked by one of the targets that build them.
    for row, included in sorted(included_by_row.items()):
        if LAYERS[row] is ANYTHING or home_of(row) is None:
            continue
        own_targets = [t for t, home in homes.items() if home == home_of(row)]
        reached = {homes[t] for own in own_targets for t in linked_closure(own, links) | {own}}
        needed = {home_of(path) for path in included} - {None, home_of(row)}
        for home in sorted(h for h in needed - reached if row_of(h) not in DATA_LAYERS):
            complaints.append(f"{row}/: its sources include from {home}/, but none of the targets that build "
                              f"them ({', '.join(sorted(own_targets))}) links a target of {home}/")
    return complaints


# --- The table in the documentation ---

def table_lines():
    """The layer table as the documentation shows it, one line each, without the markers."""
    rows = [(row, "any layer" if LAYERS[row] is ANYTHING else
             ", ".join(folder for folder in LAYERS[row] if folder != row) or "-", ROLES[row]) for row in LAYERS]
    rows.insert(0, ("layer", "uses", "what it is"))
    width_row = max(len(row) for row, _, _ in rows) + 2
    width_uses = max(len(uses) for _, uses, _ in rows) + 2
    return ["    " + f"{row:<{width_row}}{uses:<{width_uses}}{role}".rstrip() for row, uses, role in rows]


def documents(root):
    for place in DOCUMENTS:
        path = os.path.join(root, place)
        if os.path.isdir(path):
            yield from sorted(os.path.join(path, name) for name in os.listdir(path) if name.endswith(".md"))
        elif os.path.isfile(path):
            yield path


def check_documented_table(root):
    """The complaints about the documentation's copy of the table: it must be there once, between
    its markers, and be what table_lines() prints (blank lines around it aside)."""
    found = []
    for path in documents(root):
        with open(path, encoding="utf-8") as text:
            lines = text.read().splitlines()
        if TABLE_BEGIN in lines and TABLE_END in lines[lines.index(TABLE_BEGIN):]:
            begin = lines.index(TABLE_BEGIN)
            end = lines.index(TABLE_END, begin)
            found.append((os.path.relpath(path, root), [line.rstrip() for line in lines[begin + 1:end]]))
    if len(found) != 1:
        where = ", ".join(place for place, _ in found) or "none of " + ", ".join(DOCUMENTS)
        return [f"the layer table must stand once between {TABLE_BEGIN} and {TABLE_END}: found in {where}"]
    place, shown = found[0]
    while shown and not shown[0]:
        shown.pop(0)
    while shown and not shown[-1]:
        shown.pop()
    if shown != table_lines():
        return [f"{place}: the layer table differs from scripts/check_layers.py's; paste the output of "
                f"python3 scripts/check_layers.py --print-table between its markers"]
    return []


def main():
    if sys.argv[1:] == ["--print-table"]:
        print("\n".join(table_lines()))
        return 0
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    complaints, includes, included_by_row = check_includes(root)
    complaints += check_links(root, included_by_row)
    complaints += check_documented_table(root)
    for complaint in complaints:
        print(complaint)
    if complaints:
        print(f"layer check: {len(complaints)} complaint(s) against the layer table", file=sys.stderr)
        return 1
    print(f"layer check: all {includes} includes point down or stay in their folder; the link lines and "
          f"the documented table agree with the layer table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
