// Line input: editing keys, the line limit, recall from the buffer, and the
// echo those keys leave on the screen.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/console/scripted_keyboard.h"
#include "platform/console/text_console.h"
#include "support/golden.h"
#include "support/screen_text.h"

using namespace std::string_view_literals;

namespace {

struct LineCase {
  const char* name;
  std::string script;    // every line of it is read, one ReadLine per <Enter>
  std::string line;      // the last line delivered, without its 13 10
  std::string echoRow1;  // row 1 of the screen afterwards, trailing blanks trimmed
  std::string echoRow2;
};

std::string Repeat(char c, int n) {
  return std::string(static_cast<std::size_t>(n), c);
}

const LineCase kLineCases[] = {
    {"plain", "abc<Enter>", "abc", "abc", ""},
    {"backspace at an empty line", "<BS><BS>ab<BS>c<Enter>", "ac", "ac", ""},
    {"ctrl s is backspace", "ab<C-s>c<Enter>", "ac", "ac", ""},
    {"esc removes the line", "abc<Esc>d<Enter>", "d", "d", ""},
    {"ctrl a is esc", "abc<C-a>xy<Enter>", "xy", "xy", ""},
    {"other control keys ignored", "a<C-z><C-b><Tab><LF><C-q>b<Enter>", "ab", "ab", ""},
    {"two-part keys ignored", "a<F1><Up><Del><A-x>b<Enter>", "ab", "ab", ""},
    {"cyrillic stored as code page bytes", "Ёж<Enter>", "\xF0\xA6", "Ёж", ""},
    {"127th character ignored", Repeat('a', 126) + "bc<Enter>", Repeat('a', 126), Repeat('a', 80),
     Repeat('a', 46)},
    // The second line overwrites the start of the buffer; the rest of the longer
    // previous line is still there to bring back.
    {"ctrl f restores the rest of the previous line", "12345<Enter>ab<C-f><Enter>", "ab345",
     "12345", "ab345"},
    {"ctrl d restores one character", "12345<Enter><C-d><C-d>x<C-d><Enter>", "12x4", "12345",
     "12x4"},
    {"recall stops at the end of the previous line", "12<Enter><C-d><C-d><C-d><C-f><Enter>", "12",
     "12", "12"},
    {"recall after backspace brings back the removed character", "abc<BS><C-d><Enter>", "abc",
     "abc", ""},
    {"recall at the limit is ignored",
     Repeat('a', 126) + "<Enter>" + Repeat('b', 126) + "<C-d><Enter>", Repeat('b', 126),
     Repeat('a', 80), Repeat('a', 46)},
};

class LineInputTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineInputTest, DeliversLineAndEcho) {
  const LineCase& c = GetParam();
  ScriptedKeyboard keyboard(c.script);
  TextConsole console(keyboard);
  while (keyboard.Remaining() > 0) console.ReadLine();
  EXPECT_EQ(console.HeldLine(), c.line + "\r\n");
  EXPECT_EQ(TrimmedRow(console.screen(), 1), c.echoRow1);
  EXPECT_EQ(TrimmedRow(console.screen(), 2), c.echoRow2);
}

INSTANTIATE_TEST_SUITE_P(Keys, LineInputTest, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST(LineInput, EnterEndsWithALineEnd) {
  ScriptedKeyboard keyboard("abc<Enter>");
  TextConsole console(keyboard);
  console.MoveCursor(5, 3);
  console.ReadLine();
  EXPECT_EQ(console.screen().cursorX, 1);
  EXPECT_EQ(console.screen().cursorY, 4);
}

// Rubbing out uses 8, blank, 8 and code 8 stops at the window's left column, so
// removing a line that wrapped leaves its first row on the screen.
TEST(LineInput, EscOnAWrappedLineLeavesTheUpperRowShown) {
  ScriptedKeyboard keyboard("0123456789012345678901234567890123<Esc>x<Enter>");
  TextConsole console(keyboard);
  console.SetWindow(20, 10, 39, 14);  // 20 columns: the 34 characters take two rows
  console.SetBackground(2);
  console.ClearWindow();
  console.ReadLine();
  EXPECT_EQ(console.HeldLine(), "x\r\n");
  EXPECT_TRUE(MatchesGolden(console.screen(), "console/esc_on_wrapped_line"));
}

TEST(LineInput, DropsAScanCodeStillWaiting) {
  ScriptedKeyboard keyboard("<F1>a<Enter>z");
  TextConsole console(keyboard);
  EXPECT_EQ(console.WaitKey(), 0);  // F1's first part; its scan code now waits
  console.ReadLine();
  EXPECT_EQ(console.HeldLine(), "a\r\n");
  EXPECT_EQ(console.WaitKey(), 'z') << "the scan code of F1 must not come back";
}

TEST(WaitKey, KeysWithoutACharacterCodeComeInTwoParts) {
  ScriptedKeyboard keyboard("<F1><Up>a<Enter><Esc>");
  TextConsole console(keyboard);
  const int expected[] = {0, 0x3B, 0, 0x48, 'a', 13, 27};
  for (int code : expected) EXPECT_EQ(console.WaitKey(), code);
  EXPECT_EQ(keyboard.Remaining(), 0u);
}

}  // namespace
