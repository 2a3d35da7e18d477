#include "platform/terminal/output/size_notice.h"

#include <cstdio>

#include "platform/console/message_catalogue.h"
#include "platform/console/screen.h"
#include "platform/console/text_fill.h"
#include "platform/terminal/output/text_columns.h"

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
    bytes += ClipToColumns(lines[row - 1], columns);
  }
  return bytes;
}
