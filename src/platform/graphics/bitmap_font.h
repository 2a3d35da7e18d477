#pragma once
// The built-in 8 x 8 font: printable ASCII 32..126, one byte per glyph row,
// bit 7 the leftmost column. Every glyph leaves row 0 and columns 0, 1 and 7
// blank, so neighbouring characters and lines keep a gap, and the ink of a
// character sits centred on column 4 and row 4 of its cell: a text centred on
// a point puts its ink centred on that point.

#include <cstdint>

inline constexpr int kGlyphSize = 8;

// Row `row` (0..7) of the glyph of `code`; codes outside 32..126 are blanks.
uint8_t GlyphRow(unsigned char code, int row);
