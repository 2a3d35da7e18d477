#pragma once
// The terminal side of the screen: computes what changed since the last frame
// and returns the bytes that bring an 80 x 25 region at the terminal's top-left
// up to date. It never writes to a file descriptor itself.
//
// Positions are absolute (CUP) and every row is reached by its own CUP, so the
// output never relies on autowrap and never touches a cell outside 80 x 25.
// Cells go out as their characters in UTF-8, each one column wide (the
// console takes no other); the only bytes below 0x20
// are the ESC of its own sequences and the BEL of a beep.

#include <cstdint>
#include <string>

#include "platform/console/screen.h"
#include "platform/terminal/output/colour_mode.h"

// A terminal rings at most this many times per frame, however many beeps came.
inline constexpr uint32_t kMostBellsPerFrame = 3;

class ScreenRenderer {
 public:
  explicit ScreenRenderer(ColourMode mode);

  // Bytes for the cells that changed (all of them after Invalidate), SGR only
  // where it changes, a BEL for each beep since the last frame, then the cursor
  // moved to the console cursor and shown. The terminal's attribute and cursor
  // are carried from frame to frame, so a position or cursor mode the terminal
  // already has is not sent again: whoever else writes to the terminal calls
  // Invalidate.
  std::string Update(const Screen& screen);

  // The terminal's contents are unknown (start, resize, resume, after a picture).
  void Invalidate();
  // Someone else wrote a line of their own: the cells stand as they were, the
  // terminal's attribute and cursor are unknown.
  void ForgetPen();

  // Colours from the next frame on, which is drawn in full.
  void SetColourMode(ColourMode mode);

 private:
  ColourMode mode_;
  Screen shown_;
  bool valid_ = false;
  int shownAttr_ = -1;      // the terminal's SGR state, -1 when unknown
  uint32_t beepsRung_ = 0;  // screen.beepCount already answered
  int cursorX_ = 0;         // the terminal's cursor (shown) after the last frame, 0 when unknown
  int cursorY_ = 0;
};
