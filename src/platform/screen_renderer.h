#pragma once
// The terminal side of the screen: computes what changed since the last frame
// and returns the bytes that bring an 80 x 25 region at the terminal's top-left
// up to date. It never writes to a file descriptor itself.

#include <string>

#include "platform/screen.h"

enum class ColourMode { kAnsi16, kIndexed256, kTrueColour };

// COLORTERM truecolor/24bit gives true colour, a TERM naming 256 colours gives
// the indexed palette, anything else the 16 ANSI colours. Either may be null.
ColourMode ColourModeFromEnvironment(const char* term, const char* colorterm);

class ScreenRenderer {
 public:
  explicit ScreenRenderer(ColourMode mode);

  // Bytes for the cells that changed (all of them after Invalidate), SGR only
  // where it changes, a BEL for each beep since the last frame, then the cursor
  // moved to the console cursor and shown.
  std::string Update(const Screen& screen);

  // The terminal's contents are unknown (start, resize, resume, after a picture).
  void Invalidate();

 private:
  ColourMode mode_;
  Screen shown_;
  bool valid_ = false;
};
