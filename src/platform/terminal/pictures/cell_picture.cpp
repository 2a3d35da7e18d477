#include "platform/terminal/pictures/cell_picture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/console/cp866.h"
#include "platform/console/vga_palette.h"
#include "platform/graphics/bitmap_font.h"
#include "platform/terminal/output/render_sgr.h"

namespace {

constexpr uint8_t kTextGround = 15;  // white, a label's disc: for a text whose ground is not known
constexpr int kAny = -1;             // a colour the cell does not care about

// The terminal's colours as far as we know them; kAny when not known.
struct Pen {
  int fg = kAny;
  int bg = kAny;
  bool reset = false;  // SGR 0 already sent
};

// Appends the SGR that brings `pen` to fg and bg (either kAny), if any is needed.
void ChangePen(std::string& out, ColourMode mode, Pen& pen, int fg, int bg) {
  const bool fgChanges = fg != kAny && fg != pen.fg;
  const bool bgChanges = bg != kAny && bg != pen.bg;
  if (!fgChanges && !bgChanges && pen.reset) return;
  out += "\x1b[";
  bool first = true;
  auto separate = [&] {
    if (!first) out += ';';
    first = false;
  };
  if (!pen.reset) {
    // Whatever the terminal had before (bold, underline) must not stay on.
    out += '0';
    first = false;
    pen.reset = true;
  }
  if (fgChanges) {
    separate();
    AppendColour(out, mode, fg, false);
    pen.fg = fg;
  }
  if (bgChanges) {
    if (first) {
      first = false;
    } else {
      AppendBeforeBackground(out, mode);
    }
    AppendColour(out, mode, bg, true);
    pen.bg = bg;
  }
  out += 'm';
}

// The ways to show a cell of two half pixels.
struct Choice {
  const char* glyph;  // UTF-8
  int fg, bg;
};

struct HalfCell {
  uint8_t top, bottom;
  int32_t text;  // the character written over the cell, or -1
  uint8_t textColour, textGround;
};

// Picks the cheapest glyph and colours for the two halves, counted in bytes,
// with a bright background in 16-colour mode as a last resort.
void AppendMosaicCell(std::string& out, std::string& scratch, ColourMode mode, Pen& pen,
                      uint8_t top, uint8_t bottom) {
  Choice choices[2];
  if (top == bottom) {
    // A blank in the background colour: a full block, which many fonts draw
    // short of the cell's bottom, would leave a line of whatever is behind it.
    // Only a bright colour in 16-colour mode takes the block.
    const bool bright = mode == ColourMode::kAnsi16 && top >= 8;
    choices[0] = bright ? Choice{"\u2588", top, kAny} : Choice{" ", kAny, top};  // █
    choices[1] = choices[0];
  } else {
    choices[0] = {"\u2580", top, bottom};  // ▀
    choices[1] = {"\u2584", bottom, top};  // ▄
  }
  std::size_t bestCost = SIZE_MAX;
  int best = 0;
  for (int i = 0; i < 2; ++i) {
    scratch.clear();
    Pen trial = pen;
    ChangePen(scratch, mode, trial, choices[i].fg, choices[i].bg);
    std::size_t cost = scratch.size() + std::char_traits<char>::length(choices[i].glyph);
    if (mode == ColourMode::kAnsi16 && choices[i].bg >= 8) cost += 1000;
    if (cost < bestCost) {
      bestCost = cost;
      best = i;
    }
  }
  ChangePen(out, mode, pen, choices[best].fg, choices[best].bg);
  out += choices[best].glyph;
}

// Half the width of a text's box on the picture, 8 pixels a character.
int HalfWidthOf(const PictureText& text) {
  return kGlyphSize / 2 * text.length;
}

// Rounds toward minus infinity: a text left of the picture stays left of it.
int FloorDiv(int value, int divisor) {
  return value >= 0 ? value / divisor : -((divisor - 1 - value) / divisor);
}

// The column of a text's first character: the characters centred on the
// text's centre, the nearest whole column (a tie to the right). A text drawn
// wholly inside the picture keeps all its characters inside the placement,
// though a character cell be wider than a glyph of the picture's font: the
// step counter in the corner loses no digit. A text that runs off the picture
// loses there what its pixels lose.
int FirstTextColumn(const PictureText& text, int scaledWidth, int columns) {
  const int start =
      FloorDiv(2 * text.x * scaledWidth - (text.length - 1) * kGraphicsWidth, 2 * kGraphicsWidth);
  const int halfWidth = HalfWidthOf(text);
  const bool inside = text.x - halfWidth >= 0 && text.x + halfWidth <= kGraphicsWidth;
  if (!inside || text.length > columns) return start;
  return std::clamp(start, 0, columns - text.length);
}

// Whether source pixels [begin, end) meet the block that target index t of
// `size` over `source` reduces, as ScalePicture takes its blocks.
bool BlockMeets(int t, int size, int source, int begin, int end) {
  const int first = static_cast<int>(int64_t{t} * source / size);
  const int last = std::max(static_cast<int>(int64_t{t + 1} * source / size), first + 1);
  return first < end && last > begin;
}

// The text's glyphs stand as characters, so its pixels must not stand beside
// them as well: a half cell reduced from its box that took the text's colour
// takes the colour the text stands on, when that is known. Half a character
// past the characters would otherwise show as a stray cell of the text's colour.
void HideTextPixels(const PictureText& text, int scaledWidth, int scaledHeight, int columns,
                    int rows, std::vector<HalfCell>& cells) {
  if (text.ground == 0) return;  // what stands under it is not known
  const int x0 = text.x - HalfWidthOf(text), x1 = text.x + HalfWidthOf(text);
  const int y0 = text.y - kGlyphSize / 2, y1 = text.y + kGlyphSize / 2;
  const int firstColumn = std::max(FloorDiv(x0 * scaledWidth, kGraphicsWidth) - 1, 0);
  const int lastColumn = std::min(FloorDiv(x1 * scaledWidth, kGraphicsWidth) + 1, columns - 1);
  const int firstHalf = std::max(FloorDiv(y0 * scaledHeight, kGraphicsHeight) - 1, 0);
  const int lastHalf = std::min(FloorDiv(y1 * scaledHeight, kGraphicsHeight) + 1, 2 * rows - 1);
  for (int half = firstHalf; half <= lastHalf; ++half) {
    if (!BlockMeets(half, scaledHeight, kGraphicsHeight, y0, y1)) continue;
    for (int cx = firstColumn; cx <= lastColumn; ++cx) {
      if (!BlockMeets(cx, scaledWidth, kGraphicsWidth, x0, x1)) continue;
      HalfCell& cell = cells[static_cast<std::size_t>(half / 2) * columns + cx];
      uint8_t& colour = half % 2 == 0 ? cell.top : cell.bottom;
      if (colour == text.colour) colour = text.ground;
    }
  }
}

// Some pixel of the text's box still has the text's colour.
bool TextVisible(const PixelImage& image, const PictureText& text) {
  const int halfWidth = HalfWidthOf(text);
  const int x1 = std::max(text.x - halfWidth, 0);
  const int x2 = std::min(text.x + halfWidth, kGraphicsWidth);
  const int y1 = std::max(text.y - kGlyphSize / 2, 0);
  const int y2 = std::min(text.y + kGlyphSize / 2, kGraphicsHeight);
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x)
      if (image.pixels[y][x] == text.colour) return true;
  return false;
}

}  // namespace

void RenderCellPicture(const PixelImage& image, const PictureText* texts, int textCount,
                       const PicturePlacement& place, ColourMode mode, std::string& out) {
  if (place.width <= 0 || place.height <= 0 || place.columns <= 0 || place.rows <= 0) return;
  ScaledImage scaled;
  ScalePicture(image, place.width, place.height, ScalePriority::kDiscsFirst, scaled);
  const int columns = std::min(place.columns, scaled.width);
  const int rows = std::min(place.rows, (scaled.height + 1) / 2);

  std::vector<HalfCell> cells(static_cast<std::size_t>(columns) * rows);
  for (int cy = 0; cy < rows; ++cy) {
    const uint8_t* upper = &scaled.pixels[static_cast<std::size_t>(2 * cy) * scaled.width];
    const uint8_t* lower = 2 * cy + 1 < scaled.height ? upper + scaled.width : upper;
    for (int cx = 0; cx < columns; ++cx)
      cells[static_cast<std::size_t>(cy) * columns + cx] = HalfCell{upper[cx], lower[cx], -1, 0, 0};
  }

  // Texts over the cells their centres fall in, later ones over earlier ones.
  for (int i = 0; i < textCount; ++i) {
    const PictureText& text = texts[i];
    if (text.length == 0 || !TextVisible(image, text)) continue;
    const int cy = FloorDiv(FloorDiv(text.y * scaled.height, kGraphicsHeight), 2);
    if (cy < 0 || cy >= rows) continue;
    const int start = FirstTextColumn(text, scaled.width, columns);
    HideTextPixels(text, scaled.width, scaled.height, columns, rows, cells);
    const int stored = std::min<int>(text.length, kPictureTextLength);
    for (int k = 0; k < stored; ++k) {
      const int cx = start + k;
      if (cx < 0 || cx >= columns) continue;
      HalfCell& cell = cells[static_cast<std::size_t>(cy) * columns + cx];
      // What the picture's font draws, and nothing else, reaches the terminal.
      cell.text = static_cast<int32_t>(HasGlyph(text.text[k]) ? text.text[k] : U'?');
      cell.textColour = text.colour;
      cell.textGround = text.ground != 0 ? text.ground : kTextGround;
    }
  }

  out.reserve(out.size() + cells.size() * 4 + static_cast<std::size_t>(rows) * 12);
  Pen pen;
  std::string scratch;
  for (int cy = 0; cy < rows; ++cy) {
    out += "\x1b[";
    AppendNumber(out, place.row + cy);
    out += ';';
    AppendNumber(out, place.column);
    out += 'H';
    for (int cx = 0; cx < columns; ++cx) {
      const HalfCell& cell = cells[static_cast<std::size_t>(cy) * columns + cx];
      if (cell.text >= 0) {
        ChangePen(out, mode, pen, cell.textColour, cell.textGround);
        AppendUtf8(out, static_cast<char32_t>(cell.text));
      } else {
        AppendMosaicCell(out, scratch, mode, pen, cell.top, cell.bottom);
      }
    }
  }
  out += "\x1b[0m";
}
