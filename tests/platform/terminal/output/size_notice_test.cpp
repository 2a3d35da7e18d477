// The too-small notice, clipped to every size down to 1 x 1.

#include "platform/terminal/output/size_notice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/console/cp866.h"
#include "platform/console/message_catalogue.h"
#include "support/screen_text.h"
#include "support/vterm_screen.h"

namespace {

// The first `columns` characters of `text`, in UTF-8.
std::string FirstCharacters(const std::u32string& text, int columns) {
  std::string utf8;
  // The cut counts code points, so a two-byte Cyrillic letter takes one column like a Latin one. A
  // count beyond the end of the text gives all of it.
  for (char32_t c : text.substr(0, static_cast<std::size_t>(columns))) AppendUtf8(utf8, c);
  return utf8;
}

struct Size {
  int columns, rows;
};

TEST(SizeNotice, SaysWhatIsNeededAndWhatThereIsClippedToTheTerminal) {
  // 79x25 and 80x24 each miss the needed size by one. The one-row sizes leave no place for the
  // English line, and 5x30 is tall enough but very narrow.
  for (const Size size :
       {Size{79, 25}, Size{80, 24}, Size{40, 2}, Size{12, 1}, Size{1, 1}, Size{5, 30}}) {
    SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.rows));
    const std::string bytes = SizeNotice(size.columns, size.rows);
    for (const char c : bytes) {
      const auto byte = static_cast<unsigned char>(c);
      // Escape is the one control byte allowed, so the notice must reach its second row by an
      // escape sequence, not by a line feed.
      EXPECT_TRUE(byte >= 0x20 || byte == 0x1b) << "control byte " << int{byte};
    }
    VtermScreen terminal(size.rows, size.columns);
    // Leftover text on the first two rows: the comparison below fails if the notice does not clear
    // what it does not overwrite.
    terminal.Feed("some text left by the shell\r\nand more");
    terminal.Feed(bytes);
    const EmulatedScreen shown = terminal.Read(ColourMode::kAnsi16);
    EXPECT_FALSE(shown.cursorVisible);
    const std::string digits = std::to_string(size.columns) + "x" + std::to_string(size.rows);
    const std::u32string dims(digits.begin(), digits.end());
    const std::u32string lines[] = {U"Нужно окно 80x25, сейчас " + dims,
                                    U"Need 80x25, now " + dims};
    for (int row = 1; row <= std::min(size.rows, 25); ++row) {
      // Row 1 is Russian, row 2 English, the others blank. At 12x1 the one row is "Нужно окно 8";
      // at 5x30 the second is "Need ", whose trailing space goes below because the row read back
      // is trimmed too.
      std::string expected = row <= 2 ? FirstCharacters(lines[row - 1], size.columns) : "";
      while (!expected.empty() && expected.back() == ' ') expected.pop_back();
      EXPECT_EQ(TrimmedRow(shown.screen, row), expected) << "row " << row;
    }
  }
}

// In English the notice is the one English line: the catalogue's text is the
// line always shown beneath the Russian one.
TEST(SizeNotice, InEnglishOnceOnly) {
  ASSERT_TRUE(SetTranslation(TextId::kSizeNotice, "Need %dx%d, now %dx%d"));
  const std::string bytes = SizeNotice(60, 20);
  // The translation outlives the call that set it, so it is dropped as soon as the bytes are made,
  // before later checks or tests can meet it.
  DropAllTranslations();
  VtermScreen terminal(20, 60);
  terminal.Feed(bytes);
  const EmulatedScreen shown = terminal.Read(ColourMode::kAnsi16);
  EXPECT_EQ(TrimmedRow(shown.screen, 1), "Need 80x25, now 60x20");
  EXPECT_EQ(TrimmedRow(shown.screen, 2), "");
}

}  // namespace
