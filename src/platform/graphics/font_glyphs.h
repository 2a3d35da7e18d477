#pragma once
// The picture font's letters beyond ASCII (Latin-1, Latin Extended-A,
// Cyrillic, Greek), made at build time from console-setup's Uni2-VGA8 and
// FullCyrSlav-VGA8 screen fonts and X's fixed 5x8 font by
// tools/font-glyphs.cmake: one byte per glyph row, bit 7 the leftmost column.

#include <cstdint>

struct FontGlyph {
  uint32_t code;  // a Unicode code point
  uint8_t rows[8];
};

// Sorted by code point.
extern const FontGlyph kFontGlyphs[];
extern const int kFontGlyphCount;
