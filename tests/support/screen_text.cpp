#include "support/screen_text.h"

#include "platform/console/cp866.h"

std::string RowText(const Screen& screen, int y, int x1, int x2) {
  std::string text;
  for (int x = x1; x <= x2; ++x) AppendUtf8(text, screen.At(x, y).glyph);
  return text;
}

// A row of blanks gives "".
std::string TrimmedRow(const Screen& screen, int y) {
  std::string text = RowText(screen, y);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}
