#!/usr/bin/env python3
"""Fails when a file uses a standard name whose header it does not bring in.

One standard library brings <cstdint> along with <string>, the next does not:
a file that leans on such a chain builds with one compiler and breaks with the
next. Here each name of the table must come from its own header, included by
the file itself or by a project header it includes (followed through the
project's headers only, never through the standard ones), so the answer is the
same with every compiler's library.
   tools/check-std-includes.py ROOT...   (the folders whose .h and .cpp to read)
"""
import os
import pathlib
import re
import sys

# A name, as a word of the code, and the standard header that declares it.
TABLE = {
    r"u?int(8|16|32|64)_t|u?intptr_t|u?intmax_t": "cstdint",
    r"(UINT|INT)(8|16|32|64)_(MAX|MIN)|SIZE_MAX": "cstdint",
    r"std::(string)\b": "string",
    r"std::(string_view)\b": "string_view",
    r"std::(vector)\b": "vector",
    r"std::(array)\b": "array",
    r"std::(optional|nullopt)\b": "optional",
    r"std::(span)\b": "span",
    r"std::(unique_ptr|shared_ptr|make_unique|make_shared)\b": "memory",
    r"std::(function)\b": "functional",
    r"std::(map|multimap)\b": "map",
    r"std::(set|multiset)\b": "set",
    r"std::(unordered_map)\b": "unordered_map",
    r"std::(unordered_set)\b": "unordered_set",
    r"std::(variant|visit|holds_alternative)\b": "variant",
    r"std::(memcpy|memset|memcmp|strlen|strcmp|strerror)\b": "cstring",
}
WORD = {re.compile(r"(?<![\w:])(?:std::)?(?:" + name + r")\b" if not name.startswith("std::")
                   else r"(?<![\w:])" + name): header for name, header in TABLE.items()}
QUOTED = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SYSTEM = re.compile(r"^\s*#\s*include\s+<([^>]+)>", re.M)
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/|\"(?:\\.|[^\"\\\n])*\"|'(?:\\.|[^'\\\n])*'", re.S)

roots = [pathlib.Path(os.path.normpath(argument)) for argument in sys.argv[1:]] or [pathlib.Path("src")]
files = sorted(path for root in roots for path in root.rglob("*") if path.suffix in (".h", ".cpp"))
texts = {path: path.read_text(encoding="utf-8") for path in files}


def resolve(name, beside):
    """The project header a quoted include names, looked for as the build's include roots do."""
    for folder in [beside.parent, *roots, *(root.parent for root in roots)]:
        candidate = pathlib.Path(os.path.normpath(folder / name))
        if candidate in texts:
            return candidate
    return None


def headers_brought(path):
    """The standard headers a file brings in itself or through the project's headers."""
    found, seen, todo = set(), {path}, [path]
    while todo:
        current = todo.pop()
        found |= set(SYSTEM.findall(texts[current]))
        for name in QUOTED.findall(texts[current]):
            target = resolve(name, current)
            if target is not None and target not in seen:
                seen.add(target)
                todo.append(target)
    return found


faults = []
for path in files:
    code = COMMENT.sub(" ", texts[path])
    code = re.sub(r"^\s*#.*$", " ", code, flags=re.M)
    have = headers_brought(path)
    for word, header in WORD.items():
        match = word.search(code)
        if match and header not in have:
            line = texts[path][: texts[path].find(match.group(0))].count("\n") + 1
            faults.append(f"{path}:{line}: uses {match.group(0)} but does not include <{header}>")
for fault in faults:
    print(fault)
if faults:
    sys.exit(1)
print(f"{len(files)} files, each standard name of the table from its own header")
