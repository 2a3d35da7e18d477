#include "platform/terminal/output/size_notice.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "platform/console/screen.h"
#include "platform/console/text_fill.h"
#include "platform/terminal/output/text_columns.h"

std::string SizeNotice(std::string_view notice, int columns, int rows) {
  // The notice in the user's language, and in English for whoever reads that
  // better; once only when the two are the same.
  const std::string own(FillText(notice, {kScreenColumns, kScreenRows, columns, rows}).View());
  char english[96];
  std::snprintf(english, sizeof english, "Need %dx%d, now %dx%d", kScreenColumns, kScreenRows,
                columns, rows);
  // Each wrapped to the terminal, however narrow, the English below; as many
  // lines as it has rows.
  std::vector<std::string> lines = WrapToColumns(own, columns);
  if (own != english)
    for (std::string& line : WrapToColumns(english, columns)) lines.push_back(std::move(line));
  std::string bytes = "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";
  for (int row = 1; row <= static_cast<int>(lines.size()) && row <= rows; ++row) {
    bytes += "\x1b[" + std::to_string(row) + ";1H";
    bytes += lines[static_cast<std::size_t>(row - 1)];
  }
  return bytes;
}
