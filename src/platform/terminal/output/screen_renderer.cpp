#include "platform/terminal/output/screen_renderer.h"

#include <algorithm>
#include <cstring>

#include "platform/console/cp866.h"
#include "platform/terminal/output/render_sgr.h"

namespace {

// A full frame is 2000 glyphs of up to 3 bytes plus 25 positions and the SGR.
constexpr std::size_t kFullFrameReserve = 8192;
constexpr std::size_t kSmallFrameReserve = 256;

}  // namespace

ScreenRenderer::ScreenRenderer(ColourMode mode) : mode_(mode) {}

void ScreenRenderer::Invalidate() {
  valid_ = false;
  shownAttr_ = kAttributeUnknown;
  cursorX_ = cursorY_ = 0;
}

void ScreenRenderer::ForgetPen() {
  shownAttr_ = kAttributeUnknown;
  cursorX_ = cursorY_ = 0;
}

void ScreenRenderer::SetColourMode(ColourMode mode) {
  mode_ = mode;
  Invalidate();
}

std::string ScreenRenderer::Update(const Screen& screen) {
  std::string out;
  out.reserve(valid_ ? kSmallFrameReserve : kFullFrameReserve);

  // The cursor is hidden only when it must jump: glyphs written where it
  // already is just move it along, as typing does, with nothing to flicker.
  bool cursorHidden = false;
  int atX = valid_ ? cursorX_ : 0;  // where the terminal's cursor is now; 0 when unknown
  int atY = valid_ ? cursorY_ : 0;
  for (int y = 1; y <= kScreenRows; ++y) {
    for (int x = 1; x <= kScreenColumns; ++x) {
      const Cell cell = screen.At(x, y);
      if (valid_ && cell == shown_.At(x, y)) continue;
      // Past column 80 the cursor waits to wrap; atX 81 forces a new position.
      if (x != atX || y != atY) {
        if (!cursorHidden) out += "\x1b[?25l";
        cursorHidden = true;
        AppendCursorPosition(out, x, y);
      }
      AppendAttributeChange(out, mode_, shownAttr_, cell.attr);
      shownAttr_ = cell.attr;
      AppendUtf8(out, cell.glyph);
      atX = x + 1;
      atY = y;
    }
  }
  std::memcpy(shown_.cells, screen.cells, sizeof screen.cells);
  const bool cursorKnown = valid_;
  valid_ = true;

  // A count that went back belongs to another console: nothing to ring.
  const uint32_t beeps = screen.beepCount > beepsRung_
                             ? std::min(screen.beepCount - beepsRung_, kMostBellsPerFrame)
                             : 0;
  out.append(beeps, '\a');
  beepsRung_ = screen.beepCount;

  cursorX_ = std::clamp(screen.cursorX, 1, kScreenColumns);
  cursorY_ = std::clamp(screen.cursorY, 1, kScreenRows);
  if (cursorX_ != atX || cursorY_ != atY) AppendCursorPosition(out, cursorX_, cursorY_);
  if (cursorHidden || !cursorKnown) out += "\x1b[?25h";
  return out;
}
