#!/usr/bin/env python3
"""Fails when the project's own includes run in a circle.

A module is a header with its source (a/b.h and a/b.cpp). Module A uses B when
either file of A includes B's header; the build already keeps each room and
wing to the ones it may use, and this check keeps the modules inside them from
leaning on each other both ways.
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
uses = {}
for path in root.rglob("*"):
    if path.suffix not in (".h", ".cpp"):
        continue
    module = str(path.relative_to(root).with_suffix(""))
    targets = uses.setdefault(module, set())
    for name in include.findall(path.read_text(encoding="utf-8")):
        target = str(pathlib.Path(name).with_suffix(""))
        if target != module and (root / name).exists():
            targets.add(target)

# Depth-first search with colours; the first circle found is printed whole.
state = {}
stack = []


def visit(module):
    state[module] = "open"
    stack.append(module)
    for target in sorted(uses.get(module, ())):
        if state.get(target) == "open":
            circle = stack[stack.index(target):] + [target]
            print("include circle: " + " -> ".join(circle))
            sys.exit(1)
        if target not in state:
            visit(target)
    stack.pop()
    state[module] = "done"


for module in sorted(uses):
    if module not in state:
        visit(module)
print(f"{len(uses)} modules, no include circle")
