#include "platform/graphics/text_drawing.h"

#include "platform/graphics/bitmap_font.h"
#include "platform/graphics/text_characters.h"

void DrawText(PixelImage& image, long long left, long long top, std::string_view text,
              uint8_t colour) {
  long long cellLeft = left;
  for (std::size_t at = 0; at < text.size(); cellLeft += kGlyphSize) {
    const char32_t read = NextCharacter(text, at);
    if (cellLeft >= kGraphicsWidth) break;
    if (cellLeft + kGlyphSize <= 0) continue;
    const char32_t shown = HasGlyph(read) ? read : U'?';
    for (int row = 0; row < kGlyphSize; ++row) {
      const long long y = top + row;
      if (y < 0 || y >= kGraphicsHeight) continue;
      const uint8_t bits = GlyphRow(shown, row);
      for (int column = 0; column < kGlyphSize; ++column) {
        const long long x = cellLeft + column;
        if ((bits & (0x80 >> column)) != 0 && 0 <= x && x < kGraphicsWidth)
          image.pixels[y][x] = colour;
      }
    }
  }
}
