// The console's writing rules, window, cursor and colours.
#include <gtest/gtest.h>

#include <climits>
#include <string_view>

#include "platform/console/cp866.h"
#include "platform/console/scripted_keyboard.h"
#include "platform/console/text_console.h"
#include "support/golden.h"
#include "support/screen_text.h"

using namespace std::string_view_literals;

namespace {

// Each test gets its own fixture object, so window, cursor, colours and beep count start fresh and
// no test depends on another's output.
class ConsoleTest : public ::testing::Test {
 protected:
  ScriptedKeyboard keyboard;
  // Declared after the keyboard because it is built on it: members are constructed in this order
  // and destroyed in reverse.
  TextConsole console{keyboard};
  const Screen& screen() const { return console.screen(); }
};

TEST_F(ConsoleTest, RightmostColumnMovesToNextRowAtOnce) {
  console.SetWindow(10, 5, 14, 7);
  // Five characters exactly fill columns 10 to 14 of row 5. The cursor must already stand at
  // column 10 of row 6, without waiting for a sixth character.
  console.Write("abcde"sv);
  EXPECT_EQ(screen().cursorX, 10);
  EXPECT_EQ(screen().cursorY, 6);
  console.Write("fg"sv);
  EXPECT_EQ(RowText(screen(), 5, 10, 14), "abcde");
  EXPECT_EQ(RowText(screen(), 6, 10, 14), "fg   ");
  EXPECT_EQ(screen().At(15, 5).glyph, ' ') << "nothing is written past the window";
}

TEST_F(ConsoleTest, BottomRightCellScrollsTheWindowAlone) {
  // Everything outside the window holds a mark that must survive the scroll.
  FillRect(console.mutableScreen(), kWholeScreen, Cell{'.', 0x07});
  console.SetWindow(10, 5, 14, 7);
  console.SetForeground(14);
  console.SetBackground(1);
  // The window has 5 x 3 = 15 cells, so these 14 characters leave just the bottom-right one free.
  console.Write("11111222223333"sv);
  EXPECT_EQ(screen().cursorY, 7) << "no scroll before the bottom-right cell is written";
  console.Write("3"sv);  // bottom-right cell: the window scrolls at once
  EXPECT_EQ(screen().cursorX, 10);
  EXPECT_EQ(screen().cursorY, 7);
  // Lands at the start of the row the scroll has just blanked, so the golden also shows where
  // writing resumes.
  console.Write("4"sv);
  EXPECT_TRUE(MatchesGolden(screen(), "console/scroll_window_only"));
}

TEST_F(ConsoleTest, ControlCodesAct) {
  console.SetWindow(5, 3, 20, 6);
  console.Write("\x08"sv);  // left column: nothing moves
  EXPECT_EQ(screen().cursorX, 5);
  // Three letters take the cursor from column 5 to 8, and two backspaces bring it back to 6 with
  // the letters still in place.
  console.Write("abc\x08\x08"sv);  // backspace erases nothing
  EXPECT_EQ(screen().cursorX, 6);
  EXPECT_EQ(RowText(screen(), 3, 5, 7), "abc");
  console.Write("\rX"sv);  // 13 alone: back to the left column, same row
  EXPECT_EQ(RowText(screen(), 3, 5, 7), "Xbc");
  // X left the cursor at column 6 of row 3, so Y goes to column 6 of row 4.
  console.Write("\nY"sv);  // 10 alone: one row down, same column
  EXPECT_EQ(screen().At(6, 4).glyph, 'Y');
  console.Write("\a"sv);
  EXPECT_EQ(screen().beepCount, 1u);
  EXPECT_EQ(screen().cursorX, 7) << "a beep writes nothing";
  // From row 4 the first two codes reach the bottom row, 6. The third scrolls, which lifts Y from
  // row 4 to row 3.
  console.Write("\n\n\n"sv);  // 10 on the bottom row scrolls
  EXPECT_EQ(screen().cursorY, 6);
  EXPECT_EQ(screen().At(6, 3).glyph, 'Y');
}

// Below 128 a text's bytes are code page 866 codes, as they always were; above
// it a text is UTF-8, any one-column character a cell, a stray byte '?'.
TEST_F(ConsoleTest, EveryOtherCodeIsAGlyph) {
  const char codes[] = {0, 9, 12, 16, 27, 127};
  console.Write(std::string_view(codes, sizeof codes), "■Äßіґ€"sv, "\xFE|\xD0"sv);
  EXPECT_EQ(RowText(screen(), 1, 1, 15), " ○♀►←⌂■Äßіґ€?|?");
  EXPECT_EQ(screen().cursorX, 16);
}

TEST_F(ConsoleTest, WidthPadsOnTheLeftAndNeverCuts) {
  struct Case {
    int line;
    std::string expected;
  };
  console.WriteLine(Padded("ab"sv, 5));
  console.WriteLine(Padded("abcdef"sv, 3));
  console.WriteLine(Padded(-42, 5));
  console.WriteLine(Padded(12345, 3));
  // INT_MIN takes eleven columns with its sign, and the 7 follows directly because a width of 1
  // adds no blank.
  console.WriteLine(INT_MIN, Padded(7, 1), Padded(""sv, 3), 0);
  const Case cases[] = {
      {1, "   ab"}, {2, "abcdef"}, {3, "  -42"}, {4, "12345"}, {5, "-21474836487   0"}};
  for (const Case& c : cases)
    EXPECT_EQ(TrimmedRow(screen(), c.line), c.expected) << "line " << c.line;
}

TEST_F(ConsoleTest, InvalidWindowIsIgnoredEntirely) {
  console.SetWindow(3, 4, 30, 10);
  // Moves the cursor off the window's top-left corner, to 3 + 2 - 1 = 4 and 4 + 2 - 1 = 5. A valid
  // SetWindow homes the cursor, so a rejected one that still did so would show here.
  console.MoveCursor(2, 2);
  // One broken bound each: a left or top of 0, a right of 81, a bottom of 26, sides crossed either
  // way, and a negative left.
  const Rect rects[] = {{0, 1, 80, 25}, {1, 0, 80, 25}, {1, 1, 81, 25}, {1, 1, 80, 26},
                        {5, 5, 4, 5},   {5, 5, 5, 4},   {-1, 1, 5, 5}};
  for (const Rect& r : rects) {
    console.SetWindow(r.x1, r.y1, r.x2, r.y2);
    EXPECT_EQ(screen().window, (Rect{3, 4, 30, 10}))
        << r.x1 << "," << r.y1 << "-" << r.x2 << "," << r.y2;
    EXPECT_EQ(screen().cursorX, 4);
    EXPECT_EQ(screen().cursorY, 5);
  }
  console.SetWindow(80, 25, 80, 25);  // a single cell is a valid window
  EXPECT_EQ(screen().window, (Rect{80, 25, 80, 25}));
  EXPECT_EQ(screen().cursorX, 80);
}

TEST_F(ConsoleTest, CursorOutsideTheWindowIsIgnored) {
  console.SetWindow(10, 5, 14, 7);
  console.MoveCursor(5, 3);  // bottom-right cell, valid
  EXPECT_EQ(screen().cursorX, 14);
  EXPECT_EQ(screen().cursorY, 7);
  // Coordinates count from 1 within the 5 x 3 window. One bad coordinate drops the whole move: {6,
  // 1} must not change the row either.
  for (auto [x, y] : {std::pair{0, 1}, {1, 0}, {6, 1}, {1, 4}, {-3, 2}}) {
    console.MoveCursor(x, y);
    EXPECT_EQ(screen().cursorX, 14) << x << "," << y;
    EXPECT_EQ(screen().cursorY, 7) << x << "," << y;
  }
}

TEST_F(ConsoleTest, ColourRules) {
  struct Case {
    int foreground, background;
    uint8_t attr;
  };
  // The low four bits hold the text colour, the next three the background modulo 8, and the top
  // bit the blink that text colours from 16 up switch on. So 26 on 1 gives 0x80 + 0x10 + 0x0A =
  // 0x9A, and background 14 counts as 6.
  const Case cases[] = {
      {0, 7, 0x70},  {15, 0, 0x0F},  {16, 0, 0x80}, {26, 1, 0x9A},
      {31, 2, 0xAF}, {10, 14, 0x6A}, {0, 15, 0x70}, {7, 8, 0x07},
  };
  for (const Case& c : cases) {
    console.SetForeground(c.foreground);
    console.SetBackground(c.background);
    EXPECT_EQ(screen().attr, c.attr)
        << "text colour " << c.foreground << ", background " << c.background;
  }
  console.SetForeground(20);
  console.SetBackground(3);  // background keeps the blink and the foreground
  EXPECT_EQ(screen().attr, 0xB4);
  console.SetForeground(4);  // a colour below 16 turns blink off, keeps the background
  EXPECT_EQ(screen().attr, 0x34);
}

TEST_F(ConsoleTest, ClearWindowAndClearScreen) {
  FillRect(console.mutableScreen(), kWholeScreen, Cell{'.', 0x07});
  console.SetWindow(3, 3, 6, 4);
  console.SetForeground(12);
  console.SetBackground(5);
  // Puts the cursor at column 4, row 4, so that its return to the corner is visible after the
  // clearing.
  console.MoveCursor(2, 2);
  console.ClearWindow();
  EXPECT_EQ(screen().cursorX, 3);
  EXPECT_EQ(screen().cursorY, 3);
  EXPECT_EQ(screen().At(3, 3), (Cell{' ', 0x5C}));
  EXPECT_EQ(screen().At(6, 4), (Cell{' ', 0x5C}));
  EXPECT_EQ(screen().At(7, 4).glyph, '.');
  EXPECT_EQ(screen().At(3, 5).glyph, '.');

  // Unlike ClearWindow, this also gives up the window and the background, and the blanks already
  // carry the new attribute.
  ClearScreen(console);
  EXPECT_EQ(screen().window, kWholeScreen);
  EXPECT_EQ(screen().attr, 0x0C) << "background black, text colour kept";
  EXPECT_EQ(screen().At(1, 1), (Cell{' ', 0x0C}));
  EXPECT_EQ(screen().At(80, 25), (Cell{' ', 0x0C}));
}

TEST(Cp866, EveryGlyphMapsBackToItsCode) {
  // Starts at 1 because code 0 is shown as a blank, and a blank maps back to 32.
  for (int code = 1; code < 256; ++code)
    EXPECT_EQ(Cp866FromUnicode(kCp866Glyphs[code]), code) << "code " << code;
  EXPECT_EQ(Cp866FromUnicode(U' '), 32);
  EXPECT_EQ(Cp866FromUnicode(U'€'), -1);
  // Being constexpr, the conversion must work at compile time. Each character becomes one byte,
  // however many its UTF-8 form takes.
  constexpr auto text = Cp866("Ёж ■►");
  EXPECT_EQ(text.View(), "\xF0\xA6 \xFE\x10"sv);
}

TEST_F(ConsoleTest, ResetDisplayBlanksEveryCellAndKeepsTheRest) {
  console.SetForeground(14);
  console.SetBackground(1);
  console.Write("outside the window"sv);
  console.SetWindow(10, 5, 30, 12);
  console.Write("inside"sv);
  // Every cell must become 0x07, inside the window or not, although the current attribute is 0x1E.
  // Text was written in both areas beforehand so that leftovers would be noticed.
  console.ResetDisplay();
  for (int y = 1; y <= kScreenRows; ++y)
    for (int x = 1; x <= kScreenColumns; ++x)
      ASSERT_EQ(screen().At(x, y), (Cell{' ', 0x07})) << x << "," << y;
  EXPECT_EQ(screen().cursorX, 10);
  EXPECT_EQ(screen().cursorY, 5);
  EXPECT_EQ(screen().window, (Rect{10, 5, 30, 12}));
  EXPECT_EQ(screen().attr, 0x1E) << "the colours stay";
  console.Write("x"sv);
  EXPECT_EQ(screen().At(10, 5), (Cell{'x', 0x1E}));
}

}  // namespace
