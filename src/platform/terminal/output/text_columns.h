#pragma once
// UTF-8 text on a terminal row, where every character the program writes
// takes one cell: how many cells a text takes, and cutting it by cells.

#include <string>
#include <string_view>

// How many characters UTF-8 `text` holds.
int ColumnsOf(std::string_view text);
// The first `columns` characters of UTF-8 `text`.
std::string ClipToColumns(std::string_view text, int columns);
// The characters of UTF-8 `text` from the `skip`-th on.
std::string_view AfterColumns(std::string_view text, int skip);
