#!/usr/bin/env python3
"""Holds the source tree to its layers, from the #include lines alone.

It fails when a file includes a header of a folder that its own folder may
not use (a folder above it, or a tool's source), when a Qt-free folder
includes Qt, when a quoted include names a header of another folder without
naming that folder, when two headers could answer one quoted include, and
when units (a header and its source) include one another in a cycle. Tests
are not checked. LAYERS is the one place the rule is written: a new folder
gets its row in the same change as its CMakeLists.txt.

  check-layers.py SOURCE_DIR     check a tree
  check-layers.py --self-test    check that planted faults are found
"""
import pathlib
import re
import sys
import tempfile

LAYERS = {  # folder: the folders below it that its files may include from
    "lib": [],
    "wizard": ["lib"],
    "wizard/sizing": ["wizard", "lib"],
    "app/kit": ["lib"],
    "app/web": ["app/kit"],
    "app/charts": ["app/kit", "wizard", "lib"],
    "app/screens/base": ["app/charts", "app/kit", "wizard", "lib"],
    "app/screens": ["app/screens/base", "app/charts", "app/kit", "wizard", "lib"],
    "app/shell": ["app/screens", "app/screens/base", "app/charts", "app/kit", "wizard/sizing", "wizard", "lib"],
    "app": ["app/shell", "app/screens", "app/screens/base", "app/charts", "app/kit", "wizard/sizing", "wizard", "lib"],
    "tools/pelgo-size": ["wizard/sizing", "wizard", "lib"],
    "tools/pelgo-datacheck": ["wizard/sizing", "wizard", "lib"],
    "tools/pelgo-report": ["app/kit", "wizard/sizing", "wizard", "lib"],
    "updater": ["app/kit", "tools/pelgo-datacheck", "wizard", "lib"],
}
QT_FREE = {"lib", "wizard", "wizard/sizing", "tools/pelgo-size", "tools/pelgo-datacheck"}
# A quoted include names a header beside the file or below one of these folders.
ROOTS = ["lib/include", "wizard/include", "wizard/sizing/include", "app", "tools/pelgo-size/src",
         "tools/pelgo-datacheck/src", "updater/src"]
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"]+)[>"]', re.M)


def folder_of(path):
    """The longest row holding the file; None for tests and the rest."""
    if "/tests/" in f"/{path}":
        return None
    rows = [row for row in LAYERS if path.startswith(row + "/")]
    return max(rows, key=len) if rows else None


def unit_of(path):
    return path.rsplit(".", 1)[0]


def cycles(edges):
    """The strongly connected sets of more than one unit (Tarjan), sorted."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []

    def visit(unit):
        index[unit] = low[unit] = len(index)
        stack.append(unit)
        on_stack.add(unit)
        for other in sorted(edges.get(unit, ())):
            if other not in index:
                visit(other)
                low[unit] = min(low[unit], low[other])
            elif other in on_stack:
                low[unit] = min(low[unit], index[other])
        if low[unit] == index[unit]:
            members = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                members.append(member)
                if member == unit:
                    break
            if len(members) > 1:
                found.append(sorted(members))

    sys.setrecursionlimit(10000)
    for unit in sorted(edges):
        if unit not in index:
            visit(unit)
    return sorted(found)


def check(root):
    files = {p.relative_to(root).as_posix() for p in root.rglob("*") if p.suffix in (".h", ".cpp")}
    problems = []
    edges = {}
    for path in sorted(files):
        own = folder_of(path)
        if own is None:
            continue
        text = (root / path).read_text(errors="replace")
        for match in INCLUDE.finditer(text):
            where = f"{path}:{text.count(chr(10), 0, match.start()) + 1}"
            bracket, name = match.groups()
            if bracket == "<":
                if own in QT_FREE and re.match(r"Q[A-Z]|Qt", name):
                    problems.append(f"{where}: {own} is Qt-free but includes <{name}>")
                continue
            beside = (pathlib.PurePosixPath(path).parent / name).as_posix()
            found = [beside] if beside in files else [f"{r}/{name}" for r in ROOTS if f"{r}/{name}" in files]
            allowed = [f for f in found if folder_of(f) in [own, *LAYERS[own]]]
            if found and not allowed:
                problems.append(f"{where}: {own} may not include {found[0]}")
            elif not found and any(f.endswith("/" + name) for f in files):
                problems.append(f"{where}: \"{name}\" is a header of another folder: name the folder")
            elif len(allowed) > 1:
                problems.append(f"{where}: \"{name}\" names {' and '.join(allowed)}")
            for header in allowed[:1]:
                if unit_of(header) != unit_of(path):
                    edges.setdefault(unit_of(path), set()).add(unit_of(header))
    for members in cycles(edges):
        problems.append(f"include cycle of {len(members)} units: {', '.join(members)}")
    return problems


def self_test():
    """Planted faults of every kind are found, and a sound tree passes."""
    planted = {
        "app/kit/Low.h": '#include "shell/High.h"\n',  # upward
        "app/shell/High.h": "",
        "wizard/src/Rule.cpp": '\n#include <QString>\n',  # Qt in a Qt-free folder
        "app/charts/Plot.cpp": '#include "Low.h"\n',  # another folder's header by bare name
        "lib/include/Twice.h": "",
        "wizard/include/Twice.h": "",
        "wizard/src/Both.cpp": '#include "Twice.h"\n',  # two headers answer
        "app/screens/A.h": '#include "B.h"\n',  # a cycle of two units
        "app/screens/B.cpp": '#include "B.h"\n',
        "app/screens/B.h": '#include "A.h"\n',
        "app/tests/Anything_test.cpp": '#include "shell/High.h"\n#include <QString>\n',  # tests are not checked
    }
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        for path, text in planted.items():
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text(text)
        found = [f.split(": ")[0] for f in check(root)]
        expected = ["app/charts/Plot.cpp:1", "app/kit/Low.h:1", "wizard/src/Both.cpp:1", "wizard/src/Rule.cpp:2",
                    "include cycle of 2 units"]
        assert found == expected, found
        for path in ["app/kit/Low.h", "wizard/src/Rule.cpp", "app/charts/Plot.cpp", "wizard/include/Twice.h",
                     "app/screens/B.h"]:
            (root / path).unlink()
        (root / "app/screens/B.h").write_text('#include "kit/Palette.h"\n')
        (root / "app/kit/Palette.h").write_text("")
        assert check(root) == [], check(root)
    return []


if __name__ == "__main__":
    if sys.argv[1:] == ["--self-test"]:
        problems = self_test()
        print("the check finds every planted fault")
    else:
        problems = check(pathlib.Path(sys.argv[1]))
        print("\n".join(problems) or "every include keeps to the layers")
    sys.exit(1 if problems else 0)
