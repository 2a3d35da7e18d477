#!/usr/bin/python3
"""Writes src/platform/console/character_widths.h: the code points a terminal
shows one column wide, and those it shows two wide, as glibc's C.UTF-8 locale
measures them (wcwidth). The console's cells take the first kind only, so a
translation is checked against the same widths the terminal will use.

  tools/make-width-table.py     (run again after a C library update)
"""
import ctypes
import ctypes.util
import pathlib
import sys

LC_CTYPE = 0
libc = ctypes.CDLL(ctypes.util.find_library("c"))
libc.setlocale.restype = ctypes.c_char_p
libc.setlocale.argtypes = [ctypes.c_int, ctypes.c_char_p]
if libc.setlocale(LC_CTYPE, b"C.UTF-8") is None:
    sys.exit("make-width-table: the C.UTF-8 locale is missing")
libc.wcwidth.argtypes = [ctypes.c_wchar]

LAST = 0x2FFFF  # past the supplementary ideographic plane nothing is one column


def ranges(width):
    found, start = [], None
    for c in range(0x20, LAST + 2):
        takes = c <= LAST and not 0xD800 <= c < 0xE000 and libc.wcwidth(chr(c)) == width
        if takes and start is None:
            start = c
        if not takes and start is not None:
            found.append((start, c - 1))
            start = None
    return found


def table(name, rows):
    lines = [f"inline constexpr CodeRange {name}[] = {{"]
    for first, last in rows:
        lines.append(f"    {{0x{first:05X}, 0x{last:05X}}},")
    lines.append("};")
    return "\n".join(lines)


out = pathlib.Path(__file__).resolve().parent.parent / "src/platform/console/character_widths.h"
out.write_text(
    "#pragma once\n"
    "// Made by tools/make-width-table.py from the C library's character widths\n"
    "// (wcwidth in C.UTF-8): the ranges of code points a terminal shows in one\n"
    "// column, and those it shows in two. Do not edit by hand.\n\n"
    "struct CodeRange {\n  char32_t first;\n  char32_t last;\n};\n\n"
    + table("kOneColumnRanges", ranges(1)) + "\n\n"
    + table("kTwoColumnRanges", ranges(2)) + "\n")
