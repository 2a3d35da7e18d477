/*
 * Passes terminal output to libvterm and translates single cells back to VGA colour numbers. Feed
 * changes the emulator's state, At reads a cell of it for a given colour mode, and Halves splits
 * such a cell into two stacked pixels.
 */
#include "support/vterm_cells.h"

#include <vterm.h>

#include "platform/console/vga_palette.h"

namespace {

int VgaOf(const VTermColor& colour, bool background, ColourMode mode) {
  // Tested first, because a default colour also carries an ordinary colour value that could match
  // a table entry.
  if (background ? VTERM_COLOR_IS_DEFAULT_BG(&colour) : VTERM_COLOR_IS_DEFAULT_FG(&colour))
    return kDefaultColour;
  if (mode == ColourMode::kTrueColour) {
    if (!VTERM_COLOR_IS_RGB(&colour)) return kForeignColour;
    const Rgb rgb{colour.rgb.red, colour.rgb.green, colour.rgb.blue};
    for (int vga = 0; vga < 16; ++vga)
      if (kVgaRgb[vga] == rgb) return vga;
    return kForeignColour;
  }
  if (!VTERM_COLOR_IS_INDEXED(&colour)) return kForeignColour;
  const uint8_t* table = mode == ColourMode::kIndexed256 ? kVgaToXterm256 : kVgaToAnsi;
  // Searches the sending table backwards: the position of the matching entry is the VGA number.
  for (int vga = 0; vga < 16; ++vga)
    if (table[vga] == colour.indexed.idx) return vga;
  return kForeignColour;
}

}  // namespace

struct VtermCells::Impl {
  VTerm* vterm = nullptr;
  VTermScreen* screen = nullptr;
};

VtermCells::VtermCells(int rows, int columns) : impl_(new Impl) {
  impl_->vterm = vterm_new(rows, columns);
  vterm_set_utf8(impl_->vterm, 1);
  impl_->screen = vterm_obtain_screen(impl_->vterm);
  vterm_screen_reset(impl_->screen, 1);
}

VtermCells::~VtermCells() {
  // The screen belongs to the VTerm and is freed with it.
  vterm_free(impl_->vterm);
  delete impl_;
}

void VtermCells::Feed(std::string_view bytes) {
  vterm_input_write(impl_->vterm, bytes.data(), bytes.size());
}

ColouredCell VtermCells::At(int column, int row, ColourMode mode) const {
  VTermScreenCell cell;
  // libvterm counts from 0 and takes the row first, so column 3, row 1 is {0, 2}.
  vterm_screen_get_cell(impl_->screen, VTermPos{row - 1, column - 1}, &cell);
  return ColouredCell{cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]),
                      VgaOf(cell.fg, false, mode), VgaOf(cell.bg, true, mode)};
}

// For other glyphs `top` and `bottom` keep their old values.
bool Halves(const ColouredCell& cell, int& top, int& bottom) {
  switch (cell.glyph) {
    case U'\u2580':  // upper half block
      top = cell.fg, bottom = cell.bg;
      return true;
    case U'\u2584':  // lower half block
      top = cell.bg, bottom = cell.fg;
      return true;
    case U'\u2588':  // full block
      top = bottom = cell.fg;
      return true;
    case U' ':
      top = bottom = cell.bg;
      return true;
    default:
      return false;
  }
}
