#include "platform/terminal/screen_renderer.h"

#include <algorithm>
#include <cstring>

#include "platform/console/cp866.h"
#include "platform/terminal/render_sgr.h"

namespace {

// UTF-8 of every code page 866 glyph, encoded once: a frame is 2000 lookups.
struct EncodedGlyph {
  char bytes[4];
  uint8_t length;
};

struct GlyphTable {
  EncodedGlyph glyphs[256];
  GlyphTable() {
    for (int code = 0; code < 256; ++code) {
      std::string utf8;
      AppendCp866Glyph(utf8, static_cast<uint8_t>(code));
      std::memcpy(glyphs[code].bytes, utf8.data(), utf8.size());
      glyphs[code].length = static_cast<uint8_t>(utf8.size());
    }
  }
};

const GlyphTable& Glyphs() {
  static const GlyphTable table;
  return table;
}

void AppendCursorPosition(std::string& out, int x, int y) {
  out += "\x1b[";
  AppendNumber(out, y);
  out += ';';
  AppendNumber(out, x);
  out += 'H';
}

// A full frame is 2000 glyphs of up to 3 bytes plus 25 positions and the SGR.
constexpr std::size_t kFullFrameReserve = 8192;
constexpr std::size_t kSmallFrameReserve = 256;

}  // namespace

ScreenRenderer::ScreenRenderer(ColourMode mode) : mode_(mode) {}

void ScreenRenderer::Invalidate() {
  valid_ = false;
  shownAttr_ = kAttributeUnknown;
}

void ScreenRenderer::SetColourMode(ColourMode mode) {
  mode_ = mode;
  Invalidate();
}

std::string ScreenRenderer::Update(const Screen& screen) {
  const GlyphTable& glyphs = Glyphs();
  std::string out;
  out.reserve(valid_ ? kSmallFrameReserve : kFullFrameReserve);

  bool cursorHidden = false;
  int atX = 0;  // where the terminal's cursor is after our last glyph; 0 when unknown
  int atY = 0;
  for (int y = 1; y <= kScreenRows; ++y) {
    for (int x = 1; x <= kScreenColumns; ++x) {
      const Cell cell = screen.At(x, y);
      if (valid_ && cell == shown_.At(x, y)) continue;
      if (!cursorHidden) {
        out += "\x1b[?25l";  // no cursor flicker across the frame
        cursorHidden = true;
      }
      // Past column 80 the cursor waits to wrap; atX 81 forces a new position.
      if (x != atX || y != atY) AppendCursorPosition(out, x, y);
      AppendAttributeChange(out, mode_, shownAttr_, cell.attr);
      shownAttr_ = cell.attr;
      const EncodedGlyph& glyph = glyphs.glyphs[cell.glyph];
      out.append(glyph.bytes, glyph.length);
      atX = x + 1;
      atY = y;
    }
  }
  std::memcpy(shown_.cells, screen.cells, sizeof screen.cells);
  valid_ = true;

  // A count that went back belongs to another console: nothing to ring.
  const uint32_t beeps = screen.beepCount > beepsRung_
                             ? std::min(screen.beepCount - beepsRung_, kMostBellsPerFrame)
                             : 0;
  out.append(beeps, '\a');
  beepsRung_ = screen.beepCount;

  AppendCursorPosition(out, std::clamp(screen.cursorX, 1, kScreenColumns),
                       std::clamp(screen.cursorY, 1, kScreenRows));
  out += "\x1b[?25h";
  return out;
}
