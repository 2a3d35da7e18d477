#include "support/vterm_screen.h"

#include <vterm.h>

#include <cstdio>

#include "platform/console/cp866.h"
#include "platform/console/vga_palette.h"

namespace {

constexpr int kProblemsListed = 8;

void AddProblem(EmulatedScreen& result, int x, int y, const char* what, unsigned value) {
  // Each problem is counted but only the first 8 are written out: 20 problems give a count of 20
  // and 8 lines.
  if (result.problemCount++ >= kProblemsListed) return;
  char line[96];
  std::snprintf(line, sizeof line, "(%d,%d): %s %u\n", x, y, what, value);
  result.problems += line;
}

// VGA number of a colour as `mode` sends it, or -1 when that mode never sends it.
int VgaFromColour(const VTermColor& colour, ColourMode mode) {
  if (mode == ColourMode::kTrueColour) {
    // An indexed colour is refused here even if it would look the same, since the mode sends RGB
    // only.
    if (!VTERM_COLOR_IS_RGB(&colour)) return -1;
    const Rgb rgb{colour.rgb.red, colour.rgb.green, colour.rgb.blue};
    for (int vga = 0; vga < 16; ++vga)
      if (kVgaRgb[vga] == rgb) return vga;
    return -1;
  }
  if (!VTERM_COLOR_IS_INDEXED(&colour)) return -1;
  const uint8_t* table = mode == ColourMode::kIndexed256 ? kVgaToXterm256 : kVgaToAnsi;
  for (int vga = 0; vga < 16; ++vga)
    if (table[vga] == colour.indexed.idx) return vga;
  return -1;
}

}  // namespace

struct VtermScreen::Impl {
  VTerm* vterm = nullptr;
  VTermScreen* screen = nullptr;
  int rows = 0;
  int columns = 0;
  bool cursorVisible = true;
  int bellCount = 0;
  // libvterm keeps a pointer to this table and not a copy, so it must live as long as the
  // terminal.
  VTermScreenCallbacks callbacks{};

  static int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE)
      static_cast<Impl*>(user)->cursorVisible = value->boolean != 0;
    return 1;
  }
  static int Bell(void* user) {
    ++static_cast<Impl*>(user)->bellCount;
    return 1;
  }
};

VtermScreen::VtermScreen(int rows, int columns) : impl_(new Impl) {
  impl_->rows = rows;
  impl_->columns = columns;
  impl_->vterm = vterm_new(rows, columns);
  vterm_set_utf8(impl_->vterm, 1);
  impl_->screen = vterm_obtain_screen(impl_->vterm);
  impl_->callbacks.settermprop = &Impl::SetTermProp;
  impl_->callbacks.bell = &Impl::Bell;
  // Installed before the reset, so that properties the reset sets also reach Impl.
  vterm_screen_set_callbacks(impl_->screen, &impl_->callbacks, impl_);
  vterm_screen_reset(impl_->screen, 1);
}

VtermScreen::~VtermScreen() {
  // Freed before Impl, whose callback table it still points to.
  vterm_free(impl_->vterm);
  delete impl_;
}

void VtermScreen::Feed(std::string_view bytes) {
  vterm_input_write(impl_->vterm, bytes.data(), bytes.size());
}

EmulatedScreen VtermScreen::Read(ColourMode mode) const {
  EmulatedScreen result;
  for (int y = 1; y <= kScreenRows; ++y) {
    for (int x = 1; x <= kScreenColumns; ++x) {
      Cell& cell = result.screen.At(x, y);
      if (y > impl_->rows || x > impl_->columns) {
        AddProblem(result, x, y, "outside the emulated terminal, columns",
                   static_cast<unsigned>(impl_->columns));
        continue;
      }
      VTermScreenCell vcell;
      vterm_screen_get_cell(impl_->screen, VTermPos{y - 1, x - 1}, &vcell);

      // An empty cell (never written, or erased) shows as a blank.
      const char32_t glyph = vcell.chars[0] == 0 ? U' ' : vcell.chars[0];
      if (vcell.chars[0] != 0 && vcell.chars[1] != 0)
        AddProblem(result, x, y, "combined with U+", vcell.chars[1]);
      if (vcell.width != 1)
        AddProblem(result, x, y, "cell width", static_cast<unsigned>(vcell.width));
      const VTermScreenCellAttrs& a = vcell.attrs;
      if (a.bold || a.underline || a.italic || a.reverse || a.strike || a.font || a.dwl || a.dhl)
        AddProblem(result, x, y, "attribute the console has not, bold", a.bold);

      int fg = 7;
      int bg = 0;
      const bool defaultFg = VTERM_COLOR_IS_DEFAULT_FG(&vcell.fg);
      const bool defaultBg = VTERM_COLOR_IS_DEFAULT_BG(&vcell.bg);
      if (!defaultFg) {
        fg = VgaFromColour(vcell.fg, mode);
        if (fg < 0)
          AddProblem(result, x, y, "foreground not sent by this mode, type", vcell.fg.type);
      }
      if (!defaultBg) {
        bg = VgaFromColour(vcell.bg, mode);
        if (bg < 0 || bg > 7)
          AddProblem(result, x, y, "background not sent by this mode, type", vcell.bg.type);
      }
      if (defaultFg || defaultBg) ++result.defaultColourCells;

      cell.glyph = glyph;
      cell.attr = static_cast<uint8_t>((fg < 0 ? 7 : fg) | ((bg < 0 ? 0 : bg & 7) << 4) |
                                       (a.blink ? kBlinkBit : 0));
    }
  }
  VTermPos cursor;
  vterm_state_get_cursorpos(vterm_obtain_state(impl_->vterm), &cursor);
  result.screen.cursorX = cursor.col + 1;
  result.screen.cursorY = cursor.row + 1;
  result.cursorVisible = impl_->cursorVisible;
  result.bellCount = impl_->bellCount;
  return result;
}

int VtermScreen::CellsTouchedOutside() const {
  int touched = 0;
  for (int row = 0; row < impl_->rows; ++row) {
    for (int col = 0; col < impl_->columns; ++col) {
      // Skips the console's own area, leaving the columns to its right and the rows below it.
      if (row < kScreenRows && col < kScreenColumns) continue;
      VTermScreenCell vcell;
      vterm_screen_get_cell(impl_->screen, VTermPos{row, col}, &vcell);
      const bool blank = vcell.chars[0] == 0 || vcell.chars[0] == U' ';
      // A blank counts as touched when either colour was set, since such a cell was painted too.
      if (!blank || !VTERM_COLOR_IS_DEFAULT_FG(&vcell.fg) || !VTERM_COLOR_IS_DEFAULT_BG(&vcell.bg))
        ++touched;
    }
  }
  return touched;
}

EmulatedScreen ScreenFromCapture(std::string_view capture, ColourMode mode) {
  // One spare row takes the last line's LF, so nothing scrolls away.
  VtermScreen terminal(kScreenRows + 1, kScreenColumns);
  std::string bytes;
  bytes.reserve(capture.size() + kScreenRows + 1);
  for (const char c : capture) {
    // A bare LF keeps the column: after "ab", the next line would start in column 3 without the
    // CR.
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  terminal.Feed(bytes);
  EmulatedScreen result = terminal.Read(mode);
  // A capture holds no cursor, and the emulator's merely stands where the text ended, so it is set
  // to a fixed place.
  result.screen.cursorX = 1;
  result.screen.cursorY = 1;
  return result;
}
