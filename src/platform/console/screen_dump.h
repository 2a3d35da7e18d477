#pragma once
// The whole screen as plain UTF-8 text, for golden files and debugging: a header
// line (window, cursor, beeps), then three 80 x 25 layers between "|" marks:
// the glyphs, the foreground colour of each cell (hex digit 0-F) and its
// background (0-7, or 8-F for the same background blinking).

#include <string>

#include "platform/console/screen.h"

std::string DumpScreen(const Screen& screen);

// The first line of DumpScreen's text: what a terminal cannot show.
std::string DumpHeader(const Screen& screen);
