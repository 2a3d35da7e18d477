#include "platform/terminal/output/size_notice.h"

#include <cstdio>

#include "platform/console/screen.h"

namespace {

// UTF-8 text cut after `columns` characters (every character here is one cell wide).
std::string Clip(const std::string& text, int columns) {
  std::size_t end = 0;
  for (int shown = 0; end < text.size() && shown < columns; ++shown) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return text.substr(0, end);
}

}  // namespace

std::string SizeNotice(int columns, int rows) {
  char russian[96];
  char english[96];
  std::snprintf(russian, sizeof russian, "Нужно окно %dx%d, сейчас %dx%d", kScreenColumns,
                kScreenRows, columns, rows);
  std::snprintf(english, sizeof english, "Need %dx%d, now %dx%d", kScreenColumns, kScreenRows,
                columns, rows);
  std::string bytes = "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";
  const std::string lines[] = {russian, english};
  for (int row = 1; row <= 2 && row <= rows; ++row) {
    bytes += "\x1b[" + std::to_string(row) + ";1H";
    bytes += Clip(lines[row - 1], columns);
  }
  return bytes;
}
