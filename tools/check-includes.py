#!/usr/bin/env python3
"""Fails when an include goes against the rooms' direction or runs in a circle.

Each folder of src/ is a room (a static library of its own), and a room's
subfolder may be a wing, a room of its own. ROOMS below says which rooms each
may include; the build gives each room only those rooms' headers, and this
check says the same thing in one table, so an include the wrong way is named
here with its file and line. Then, inside the rooms: a module is a header with
its source (a/b.h and a/b.cpp), module A uses B when either file of A includes
B's header, and no module may lean on another both ways.
"""
import pathlib
import re
import sys

CONSOLE = "platform/console"
GRAPHICS = "platform/graphics"
FILES = "platform/files"
PROCESS = "platform/process"
DEVICE = "platform/terminal/device"
INPUT = "platform/terminal/input"
OUTPUT = "platform/terminal/output"
PICTURES = "platform/terminal/pictures"
TERMINAL = "platform/terminal"
WEB = "platform/web"

# Each room and the rooms it may include, lowest first.
ROOMS = {
    CONSOLE: [],
    # How the process ends on a signal, for the rooms whose handlers clean up.
    PROCESS: [],
    GRAPHICS: [CONSOLE],
    FILES: [PROCESS, CONSOLE],
    DEVICE: [PROCESS, CONSOLE],
    INPUT: [DEVICE, CONSOLE],
    OUTPUT: [DEVICE, CONSOLE],
    PICTURES: [OUTPUT, DEVICE, CONSOLE, GRAPHICS, FILES],
    TERMINAL: [PICTURES, OUTPUT, INPUT, DEVICE, CONSOLE, GRAPHICS],
    WEB: [PICTURES, OUTPUT, INPUT, CONSOLE, GRAPHICS],
    "graph": [],
    "graph/files": ["graph", CONSOLE],
    "picture": ["graph", CONSOLE, GRAPHICS],
    # The screens.
    "dialogue": ["picture", "graph/files", "graph", CONSOLE, GRAPHICS, FILES],
    # The command line, its batch runs and files, and the entry points.
    "command_line": ["dialogue", "picture", "graph/files", "graph", CONSOLE, GRAPHICS, FILES],
}
# The entry points are programs of their own: each builds its session.
ENTRY_POINTS = {"command_line/main": [TERMINAL], "command_line/page_main": [WEB]}


def room_of(module):
    """The innermost room that holds `module`, or None."""
    folder = str(pathlib.PurePosixPath(module).parent)
    while folder not in ROOMS and folder not in ("", "."):
        folder = str(pathlib.PurePosixPath(folder).parent)
    return folder if folder in ROOMS else None


root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
uses = {}
faults = []
room_uses = {}
for path in sorted(root.rglob("*")):
    if path.suffix not in (".h", ".cpp"):
        continue
    module = path.relative_to(root).with_suffix("").as_posix()
    room = room_of(module)
    if room is None:
        faults.append(f"{path}: in no room; add its folder to ROOMS")
        continue
    allowed = set(ROOMS[room] + ENTRY_POINTS.get(module, [])) | {room}
    targets = uses.setdefault(module, set())
    lines = path.read_text(encoding="utf-8").splitlines()
    for number, line in enumerate(lines, 1):
        found = include.match(line)
        if not found or not (root / found.group(1)).exists():
            continue
        target = pathlib.PurePosixPath(found.group(1)).with_suffix("").as_posix()
        target_room = room_of(target)
        if target_room not in allowed:
            faults.append(f"{path}:{number}: {room} may not include {found.group(1)} ({target_room})")
        if target_room != room:
            room_uses.setdefault(room, set()).add(target_room)
        if target != module:
            targets.add(target)

if faults:
    print("\n".join(faults))
    sys.exit(1)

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
for room in ROOMS:
    print(f"{room}/ uses: {', '.join(sorted(room_uses.get(room, ()))) or 'nothing of ours'}")
print(f"{len(uses)} modules in {len(ROOMS)} rooms, no include against the direction, no include circle")
