#include "platform/console/screen_dump.h"

#include <cstdio>

#include "platform/console/cp866.h"

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// `cellText` must append exactly one visible character per cell, or the closing "|" marks no
// longer line up.
template <class CellText>
void DumpLayer(std::string& out, const char* title, const Screen& screen, CellText cellText) {
  out += title;
  out += '\n';
  for (int y = 1; y <= kScreenRows; ++y) {
    char label[8];
    // Two digits keep the rows aligned: row 7 starts "07|".
    std::snprintf(label, sizeof label, "%02d|", y);
    out += label;
    for (int x = 1; x <= kScreenColumns; ++x) cellText(out, screen.At(x, y));
    out += "|\n";
  }
}

}  // namespace

std::string DumpHeader(const Screen& screen) {
  char header[128];
  std::snprintf(header, sizeof header, "window (%d,%d)-(%d,%d) cursor (%d,%d) beeps %u\n",
                screen.window.x1, screen.window.y1, screen.window.x2, screen.window.y2,
                screen.cursorX, screen.cursorY, static_cast<unsigned>(screen.beepCount));
  return header;
}

std::string DumpScreen(const Screen& screen) {
  std::string out = DumpHeader(screen);
  DumpLayer(out, "text", screen,
            [](std::string& o, const Cell& cell) { AppendUtf8(o, cell.glyph); });
  DumpLayer(out, "foreground", screen,
            [](std::string& o, const Cell& cell) { o += kHex[Foreground(cell.attr)]; });
  DumpLayer(out, "background (8-F: blinking)", screen, [](std::string& o, const Cell& cell) {
    o += kHex[Background(cell.attr) + (Blinks(cell.attr) ? 8 : 0)];
  });
  return out;
}
