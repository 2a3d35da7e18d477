// The too-small notice, wrapped to every size down to 1 x 1, in every language.

#include "platform/terminal/output/size_notice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/platform_wording.h"
#include "platform/console/cp866.h"
#include "platform/console/screen.h"
#include "platform/console/text_fill.h"
#include "platform/terminal/output/text_columns.h"
#include "support/screen_text.h"
#include "support/vterm_screen.h"

namespace {

struct Size {
  int columns, rows;
};

// The notice as the terminal shows it, row by row, trailing blanks cut.
std::vector<std::string> Shown(std::string_view notice, int columns, int rows) {
  const std::string bytes = SizeNotice(notice, columns, rows);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE(byte >= 0x20 || byte == 0x1b) << "control byte " << int{byte};
  }
  VtermScreen terminal(rows, columns);
  terminal.Feed("some text left by the shell\r\nand more");
  terminal.Feed(bytes);
  const EmulatedScreen shown = terminal.Read(ColourMode::kAnsi16);
  EXPECT_FALSE(shown.cursorVisible);
  std::vector<std::string> rowsShown;
  for (int row = 1; row <= std::min(rows, 25); ++row)
    rowsShown.push_back(TrimmedRow(shown.screen, row));
  return rowsShown;
}

std::string WithoutBlanks(std::string_view text) {
  std::string kept;
  for (char c : text)
    if (c != ' ') kept += c;
  return kept;
}

// The rows hold the notice's own line, then the English one, wrapped: read in
// order they are the texts' characters (blanks aside) as far as the rows go,
// with the whole of both on a terminal of rows enough; a row ends only where
// the next word would not fit on it; no row starts blank.
void ExpectWrapped(const std::vector<std::string>& rows, const std::string& own,
                   const std::string& english, int columns, bool whole) {
  const std::string texts = WithoutBlanks(own) + (own == english ? "" : WithoutBlanks(english));
  std::string read;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    read += WithoutBlanks(rows[i]);
    EXPECT_FALSE(!rows[i].empty() && rows[i][0] == ' ') << "row " << i + 1;
    // A row ends where the next word would not fit beside it, or its text ends.
    const bool ownEnds = read.size() == WithoutBlanks(own).size();
    if (i + 1 < rows.size() && !rows[i].empty() && !rows[i + 1].empty() && !ownEnds) {
      const std::string next = rows[i + 1].substr(0, rows[i + 1].find(' '));
      EXPECT_GT(ColumnsOf(rows[i]) + 1 + ColumnsOf(next), columns) << "row " << i + 1;
    }
  }
  EXPECT_EQ(read, texts.substr(0, read.size()));
  if (whole) {
    EXPECT_EQ(read, texts);
  }
}

TEST(SizeNotice, WrapsWithinTheTerminalInEveryLanguage) {
  const struct {
    const char* language;
    const char* text;  // the language's, none for the program's own
  } languages[] = {
      {"ru", nullptr},
      {"de", "Fenster %dx%d nötig, jetzt %dx%d"},
      {"es", "Ventana de %dx%d necesaria, tamaño actual %dx%d"},
      {"uk", "Потрібне вікно %dx%d, зараз %dx%d"},
  };
  for (const auto& language : languages) {
    const std::string_view notice =
        language.text != nullptr ? language.text : RussianPlatformWords().sizeNotice;
    for (const Size size : {Size{79, 25}, Size{80, 24}, Size{40, 2}, Size{30, 4}, Size{12, 8},
                            Size{12, 1}, Size{7, 12}, Size{3, 24}, Size{1, 1}, Size{5, 30}}) {
      SCOPED_TRACE(std::string(language.language) + " " + std::to_string(size.columns) + "x" +
                   std::to_string(size.rows));
      const std::string dims = std::to_string(size.columns) + "x" + std::to_string(size.rows);
      const std::string own(
          FillText(notice, {kScreenColumns, kScreenRows, size.columns, size.rows}).View());
      const std::string english = "Need 80x25, now " + dims;
      const std::vector<std::string> rows = Shown(notice, size.columns, size.rows);
      const int needed = static_cast<int>(WrapToColumns(own, size.columns).size() +
                                          WrapToColumns(english, size.columns).size());
      ExpectWrapped(rows, own, english, size.columns, needed <= size.rows);
    }
  }
  // Wide enough, each text is one row, as it always was.
  const std::vector<std::string> rows = Shown(RussianPlatformWords().sizeNotice, 79, 25);
  EXPECT_EQ(rows[0], "Нужно окно 80x25, сейчас 79x25");
  EXPECT_EQ(rows[1], "Need 80x25, now 79x25");
  EXPECT_EQ(rows[2], "");
}

// In English the notice is the one English line: the English words are the
// line always shown beneath the Russian one.
TEST(SizeNotice, InEnglishOnceOnly) {
  const std::string bytes = SizeNotice("Need %dx%d, now %dx%d", 60, 20);
  VtermScreen terminal(20, 60);
  terminal.Feed(bytes);
  const EmulatedScreen shown = terminal.Read(ColourMode::kAnsi16);
  EXPECT_EQ(TrimmedRow(shown.screen, 1), "Need 80x25, now 60x20");
  EXPECT_EQ(TrimmedRow(shown.screen, 2), "");
}

}  // namespace
