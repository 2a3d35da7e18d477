#include "platform/terminal/output/size_notice.h"

#include <cstdio>

#include "platform/console/message_catalogue.h"
#include "platform/console/screen.h"
#include "platform/console/text_fill.h"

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
  // The notice in the user's language, and in English for whoever reads that
  // better; once only when the two are the same.
  const std::string own(
      FillText(NoticeText(TextId::kSizeNotice), {kScreenColumns, kScreenRows, columns, rows})
          .View());
  char english[96];
  std::snprintf(english, sizeof english, "Need %dx%d, now %dx%d", kScreenColumns, kScreenRows,
                columns, rows);
  std::string bytes = "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";
  const std::string lines[] = {own, english};
  const int lineCount = own == english ? 1 : 2;
  for (int row = 1; row <= lineCount && row <= rows; ++row) {
    bytes += "\x1b[" + std::to_string(row) + ";1H";
    bytes += Clip(lines[row - 1], columns);
  }
  return bytes;
}
