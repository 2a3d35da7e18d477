#pragma once
// UTF-8 text on a terminal row, where every character the program writes
// takes one cell: how many cells a text takes, and cutting it by cells.

#include <string>
#include <string_view>
#include <vector>

// How many characters UTF-8 `text` holds.
int ColumnsOf(std::string_view text);
// The first `columns` characters of UTF-8 `text`.
std::string ClipToColumns(std::string_view text, int columns);
// The characters of UTF-8 `text` from the `skip`-th on.
std::string_view AfterColumns(std::string_view text, int skip);
// UTF-8 `text` in lines of at most `columns` characters, broken at blanks;
// a word longer than a line is broken where the line ends.
std::vector<std::string> WrapToColumns(std::string_view text, int columns);
