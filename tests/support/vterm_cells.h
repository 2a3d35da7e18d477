#pragma once
// A real terminal emulator (libvterm) read back cell by cell with the full 16
// colours on both sides: what a picture made of text cells shows, bright
// backgrounds included, which the console model's screen cannot hold.

#include <string_view>

#include "platform/terminal/output/screen_renderer.h"

struct ColouredCell {
  char32_t glyph;  // U' ' for a cell never written
  int fg, bg;      // VGA numbers 0..15; kDefaultColour or kForeignColour otherwise
};

inline constexpr int kDefaultColour = -1;  // the terminal's own colour
inline constexpr int kForeignColour = -2;  // a colour the mode never sends

// The colours of the two half pixels a block cell shows (upper and lower
// half blocks, the full block, a blank); false for any other glyph.
bool Halves(const ColouredCell& cell, int& top, int& bottom);

class VtermCells {
 public:
  VtermCells(int rows, int columns);
  ~VtermCells();
  VtermCells(const VtermCells&) = delete;
  VtermCells& operator=(const VtermCells&) = delete;

  void Feed(std::string_view bytes);

  // Cell (column, row), both from 1, colours read as `mode` sends them.
  ColouredCell At(int column, int row, ColourMode mode) const;

 private:
  struct Impl;
  Impl* impl_;
};
