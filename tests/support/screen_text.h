#pragma once
// Small readers of a Screen for assertions: a row's glyphs as UTF-8, trailing
// blanks kept or trimmed.

#include <string>

#include "platform/console/screen.h"

// Glyphs of row `y`, columns x1..x2 (screen-absolute), as UTF-8.
std::string RowText(const Screen& screen, int y, int x1 = 1, int x2 = kScreenColumns);

// The same with trailing blanks removed.
std::string TrimmedRow(const Screen& screen, int y);
