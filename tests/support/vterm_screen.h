#pragma once
// A real terminal emulator (libvterm) for tests: bytes go in, and the top-left
// 80 x 25 of its screen comes back as the model's Screen record, so a
// terminal's view can be compared with the console model cell by cell.
//
// Reading back undoes the renderer's encoding for one colour mode: glyphs to
// their code points, colours to VGA numbers 0..15, blink to bit 7. Whatever
// the model cannot hold (a colour the mode never sends, a wide or combined
// cell) is listed in `problems`.

#include <string>
#include <string_view>

#include "platform/console/screen.h"
#include "platform/terminal/output/screen_renderer.h"

struct EmulatedScreen {
  Screen screen;  // cells, cursor (screen-absolute); window and attr untouched
  bool cursorVisible = true;
  int bellCount = 0;           // BELs since the emulator started
  int defaultColourCells = 0;  // cells left in the terminal's own colours, read as 7 on 0
  int problemCount = 0;
  std::string problems;  // the first few, one per line
};

class VtermScreen {
 public:
  // The terminal may be larger than the model's screen; rows and columns from 1.
  explicit VtermScreen(int rows = kScreenRows, int columns = kScreenColumns);
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  void Feed(std::string_view bytes);

  // The top-left 80 x 25 as the model would hold it, colours read for `mode`.
  EmulatedScreen Read(ColourMode mode) const;

  // Cells outside the top-left 80 x 25 that are no longer blank in default colours.
  int CellsTouchedOutside() const;

 private:
  struct Impl;
  Impl* impl_;
};

// The screen that `tmux capture-pane -e -p` printed: lines end in LF and carry
// SGR only. Use -N as well, or tmux trims trailing blanks and a coloured row
// end reads as default colours. The cursor is not part of a capture: the
// result holds (1,1); take tmux's #{cursor_x} and #{cursor_y} instead.
EmulatedScreen ScreenFromCapture(std::string_view capture, ColourMode mode);
