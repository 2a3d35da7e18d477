#pragma once
// The built-in 8 x 8 font, one byte per glyph row, bit 7 the leftmost column.
// Printable ASCII 32..126 is the font's own: every such glyph leaves row 0 and
// columns 0, 1 and 7 blank, so neighbouring characters and lines keep a gap,
// and the ink of a character sits centred on column 4 and row 4 of its cell: a
// text centred on a point puts its ink centred on that point. The letters of
// Latin-1, Latin Extended-A, Cyrillic and Greek come from bitmap fonts at build
// time (font_glyphs.h), placed so that their ink is centred on column 4 too,
// and the ellipsis "…" is the font's own.

#include <cstdint>

inline constexpr int kGlyphSize = 8;

// Whether the font draws the Unicode code point `code`.
bool HasGlyph(char32_t code);
// Row `row` (0..7) of the glyph of `code`; a code without a glyph is a blank.
uint8_t GlyphRow(char32_t code, int row);
