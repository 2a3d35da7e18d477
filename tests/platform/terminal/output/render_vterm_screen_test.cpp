// The emulator helper itself: hand-written bytes read back as the model's cells,
// in each colour mode's own encoding, and a tmux capture read the same way.
#include <gtest/gtest.h>

#include "support/vterm_screen.h"

namespace {

TEST(VtermScreen, ReadsGlyphsColoursBlinkAndCursor) {
  struct Case {
    ColourMode mode;
    const char* bytes;  // blue on light grey "A", then blinking yellow on red "╔"
  };
  const Case cases[] = {
      {ColourMode::kAnsi16, "\x1b[0;34;47mA\x1b[5;93;41m\xe2\x95\x94"},
      {ColourMode::kIndexed256, "\x1b[0;38;5;19;48;5;248mA\x1b[5;38;5;227;48;5;124m\xe2\x95\x94"},
      {ColourMode::kTrueColour,
       "\x1b[0;38;2;0;0;170;48;2;170;170;170mA\x1b[5;38;2;255;255;85;48;2;170;0;0m\xe2\x95\x94"},
  };
  for (const Case& c : cases) {
    VtermScreen terminal;
    terminal.Feed("\x1b[3;79H");
    terminal.Feed(c.bytes);
    terminal.Feed("\x1b[?25l\x1b[25;80H\a");
    const EmulatedScreen seen = terminal.Read(c.mode);
    EXPECT_EQ(seen.problems, "") << c.bytes;
    EXPECT_EQ(seen.screen.At(79, 3), (Cell{'A', 0x71}));
    EXPECT_EQ(seen.screen.At(80, 3), (Cell{U'╔', 0xCE}));
    EXPECT_EQ(seen.screen.At(1, 1), (Cell{' ', 0x07}));
    EXPECT_EQ(seen.defaultColourCells, 80 * 25 - 2);
    EXPECT_EQ(seen.screen.cursorX, 80);
    EXPECT_EQ(seen.screen.cursorY, 25);
    EXPECT_FALSE(seen.cursorVisible);
    EXPECT_EQ(seen.bellCount, 1);
  }
}

TEST(VtermScreen, FlagsWhatTheModelCannotHold) {
  struct Case {
    ColourMode mode;
    const char* bytes;
  };
  const Case cases[] = {
      {ColourMode::kAnsi16, "\x1b[38;2;0;0;170mA"},    // true colour in 16-colour mode
      {ColourMode::kAnsi16, "\x1b[101mA"},             // bright background
      {ColourMode::kIndexed256, "\x1b[34mA"},          // theme colour in 256 mode
      {ColourMode::kIndexed256, "\x1b[38;5;100mA"},    // an index no VGA colour maps to
      {ColourMode::kTrueColour, "\x1b[38;2;1;2;3mA"},  // not a VGA colour
      {ColourMode::kTrueColour, "\x1b[1mA"},           // bold
      {ColourMode::kAnsi16, "\xe8\xb7\xaf"},           // a wide character: two cells
  };
  for (const Case& c : cases) {
    VtermScreen terminal;
    terminal.Feed(c.bytes);
    EXPECT_EQ(terminal.Read(c.mode).problemCount, 1) << c.bytes;
  }
}

TEST(VtermScreen, CountsCellsWrittenOutsideTheModelScreen) {
  VtermScreen terminal(30, 100);
  terminal.Feed("\x1b[25;80HA");
  EXPECT_EQ(terminal.CellsTouchedOutside(), 0);
  terminal.Feed("\x1b[1;81HB\x1b[26;1HC");
  EXPECT_EQ(terminal.CellsTouchedOutside(), 2);
}

TEST(VtermScreen, ReadsATmuxCaptureWithLfLineEnds) {
  std::string capture = "\x1b[37m\x1b[44m\xd0\x90" + std::string(79, ' ') + "\n";
  for (int row = 2; row <= 25; ++row)
    capture += "\x1b[5m\x1b[97m\x1b[40m" + std::to_string(row) + "\x1b[25m\n";
  const EmulatedScreen seen = ScreenFromCapture(capture, ColourMode::kAnsi16);
  EXPECT_EQ(seen.problems, "");
  EXPECT_EQ(seen.screen.At(1, 1), (Cell{U'А', 0x17}));
  EXPECT_EQ(seen.screen.At(80, 1), (Cell{' ', 0x17}));
  EXPECT_EQ(seen.screen.At(1, 2), (Cell{'2', 0x8F}));
  EXPECT_EQ(seen.screen.At(1, 25), (Cell{'2', 0x8F}));
  EXPECT_EQ(seen.screen.At(2, 25), (Cell{'5', 0x8F}));
  EXPECT_EQ(seen.screen.At(3, 25), (Cell{' ', 0x07}));
}

}  // namespace
