/*
 * Sets glyph ink cell by cell, checking every pixel against the image edges first.
 */
#include "platform/graphics/text_drawing.h"

#include "platform/graphics/bitmap_font.h"

void DrawText(PixelImage& image, long long left, long long top, std::string_view text,
              uint8_t colour) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const long long cellLeft = left + static_cast<long long>(i) * kGlyphSize;
    // Cells run rightward, so all later ones are outside too.
    if (cellLeft >= kGraphicsWidth) break;
    // A cell at -8 is skipped; one at -7 still shows column 7 at x = 0.
    if (cellLeft + kGlyphSize <= 0) continue;
    for (int row = 0; row < kGlyphSize; ++row) {
      const long long y = top + row;
      if (y < 0 || y >= kGraphicsHeight) continue;
      const uint8_t bits = GlyphRow(static_cast<unsigned char>(text[i]), row);
      for (int column = 0; column < kGlyphSize; ++column) {
        const long long x = cellLeft + column;
        // The high bit is the leftmost column.
        if ((bits & (0x80 >> column)) != 0 && 0 <= x && x < kGraphicsWidth)
          image.pixels[y][x] = colour;
      }
    }
  }
}
