// The renderer's bytes fed into a real emulator (libvterm) for a series of
// console screens, in each colour mode: the emulated screen must equal the
// model, and the bytes must hold nothing but glyphs and our own sequences.
#include "platform/terminal/output/screen_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "platform/console/cp866.h"
#include "platform/console/utf8_text.h"
#include "support/vterm_screen.h"

namespace {

// Faults in renderer output, "" when clean: a byte below 0x20 other than the
// ESC of a CSI or a BEL, a CSI we never send, bad UTF-8, a character that is
// not a code page glyph (C1 controls among them). Counts BELs and SGR
// changes: SGR sequences back to back are one change (true colour sends the
// background in a sequence of its own).
struct OutputCheck {
  std::string faults;
  int bells = 0;
  int sgrCount = 0;
};

OutputCheck CheckOutput(std::string_view out) {
  OutputCheck check;
  auto fault = [&](std::size_t at, const char* what) {
    char line[64];
    std::snprintf(line, sizeof line, "byte %zu: %s\n", at, what);
    if (check.faults.size() < 400) check.faults += line;
  };
  std::size_t i = 0;
  std::size_t sgrEnd = std::string_view::npos;  // just past the last SGR
  while (i < out.size()) {
    const auto byte = static_cast<unsigned char>(out[i]);
    if (byte == 0x07) {
      ++check.bells;
      ++i;
    } else if (byte == 0x1B) {
      if (i + 1 >= out.size() || out[i + 1] != '[') {
        fault(i, "ESC not starting a CSI");
        ++i;
        continue;
      }
      std::size_t end = i + 2;
      while (end < out.size() &&
             ((out[end] >= '0' && out[end] <= '9') || out[end] == ';' || out[end] == '?'))
        ++end;
      if (end >= out.size()) {
        fault(i, "CSI without a final byte");
        break;
      }
      const std::string_view body = out.substr(i + 2, end - i - 2);
      const char final = out[end];
      const bool cursorMode = body == "?25";
      const bool known =
          final == 'H' || final == 'm' || ((final == 'l' || final == 'h') && cursorMode);
      if (!known) fault(i, "CSI the renderer has no business sending");
      if (final == 'm' && sgrEnd != i) ++check.sgrCount;
      if (final == 'm') sgrEnd = end + 1;
      i = end + 1;
    } else if (byte < 0x20 || byte == 0x7F) {
      fault(i, "raw control byte");
      ++i;
    } else {
      // One UTF-8 character; it must take one column.
      const int extra = byte < 0x80             ? 0
                        : (byte & 0xE0) == 0xC0 ? 1
                        : (byte & 0xF0) == 0xE0 ? 2
                        : (byte & 0xF8) == 0xF0 ? 3
                                                : -1;
      if (extra < 0 || i + extra >= out.size()) {
        fault(i, "bad UTF-8 lead");
        ++i;
        continue;
      }
      char32_t c = extra == 0 ? byte : byte & (0x3F >> extra);
      bool valid = true;
      for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(out[i + k]);
        valid = valid && (next & 0xC0) == 0x80;
        c = (c << 6) | (next & 0x3F);
      }
      if (!valid) fault(i, "bad UTF-8 continuation");
      if (c >= 0x80 && c <= 0x9F) fault(i, "C1 control");
      if (!TakesOneColumn(c)) fault(i, "not a one-column character");
      i += 1 + extra;
    }
  }
  return check;
}

// Cells, cursor and colours where the emulator differs from the model, "" when equal.
std::string Differences(const Screen& model, const EmulatedScreen& seen) {
  std::string text = seen.problems;
  int listed = 0;
  for (int y = 1; y <= kScreenRows; ++y) {
    for (int x = 1; x <= kScreenColumns; ++x) {
      const Cell want = model.At(x, y);
      const Cell got = seen.screen.At(x, y);
      if (want == got) continue;
      if (listed++ < 8) {
        char line[96];
        std::snprintf(line, sizeof line, "(%d,%d): want U+%04X/%02X, got U+%04X/%02X\n", x, y,
                      static_cast<unsigned>(want.glyph), want.attr,
                      static_cast<unsigned>(got.glyph), got.attr);
        text += line;
      }
    }
  }
  if (seen.screen.cursorX != model.cursorX || seen.screen.cursorY != model.cursorY)
    text += "cursor at (" + std::to_string(seen.screen.cursorX) + "," +
            std::to_string(seen.screen.cursorY) + ")\n";
  if (!seen.cursorVisible) text += "cursor hidden\n";
  if (seen.defaultColourCells != 0)
    text += std::to_string(seen.defaultColourCells) + " cells in default colours\n";
  return text;
}

// Every glyph and every attribute byte somewhere on the screen.
Screen EveryGlyphAndAttribute() {
  Screen screen;
  for (int y = 1; y <= kScreenRows; ++y) {
    for (int x = 1; x <= kScreenColumns; ++x) {
      const int index = (y - 1) * kScreenColumns + (x - 1);
      screen.At(x, y) =
          Cell{kCp866Glyphs[index % 256], static_cast<uint8_t>((index * 37 + index / 256) % 256)};
    }
  }
  screen.cursorX = 80;
  screen.cursorY = 25;
  return screen;
}

void WriteText(Screen& screen, int x, int y, std::u32string_view text, uint8_t attr) {
  for (const char32_t c : text) screen.At(x++, y) = Cell{c, attr};
  screen.cursorX = x > kScreenColumns ? 1 : x;
  screen.cursorY = y;
}

class RendererInEmulator : public ::testing::TestWithParam<ColourMode> {
 protected:
  // The terminal is larger than the console's screen, so stray writes show.
  VtermScreen terminal{30, 100};
  ScreenRenderer renderer{GetParam()};
  int bellsExpected = 0;

  // Autowrap is off while the program runs, so the renderer must not lean on it.
  void SetUp() override { terminal.Feed("\x1b[?7l"); }

  // Renders `model`, feeds the bytes and compares. Returns the byte count.
  std::size_t ShowAndCompare(const Screen& model, const char* step) {
    const std::string out = renderer.Update(model);
    const OutputCheck check = CheckOutput(out);
    EXPECT_EQ(check.faults, "") << step;
    terminal.Feed(out);
    const EmulatedScreen seen = terminal.Read(GetParam());
    EXPECT_EQ(Differences(model, seen), "") << step;
    EXPECT_EQ(seen.bellCount, bellsExpected) << step;
    EXPECT_EQ(terminal.CellsTouchedOutside(), 0) << step;
    return out.size();
  }
};

TEST_P(RendererInEmulator, FollowsASeriesOfScreens) {
  Screen model = EveryGlyphAndAttribute();
  const std::size_t full = ShowAndCompare(model, "every glyph and attribute, full");

  // A cleared window, a framed box line, text typed into it.
  FillRect(model, Rect{10, 5, 60, 15}, Cell{' ', 0x1E});
  WriteText(model, 10, 5, U"╔═══ Маршрут ═══╗", 0x1F);
  const std::size_t box = ShowAndCompare(model, "box in a window");
  EXPECT_LT(box, full);

  WriteText(model, 12, 7, U"Вершина 12", 0x9E);  // blinking
  ShowAndCompare(model, "blinking text");

  // A translation's letters, beyond the code page: two and three bytes each.
  WriteText(model, 12, 9, U"Länge für Schließen, é è à ç ñ í, і ї є ґ, «–» €", 0x1E);
  ShowAndCompare(model, "letters of other languages");

  // Scrolling: a window, then the whole screen, then the bottom-right cell.
  ScrollRectUp(model, Rect{10, 5, 60, 15}, 0x47);
  ShowAndCompare(model, "window scrolled");
  for (int step = 0; step < 3; ++step) ScrollRectUp(model, kWholeScreen, 0x07);
  ShowAndCompare(model, "screen scrolled");
  model.At(80, 25) = Cell{U'█', 0x4E};
  model.At(1, 1) = Cell{U' ', 0x70};
  model.cursorX = 1;
  model.cursorY = 1;
  ShowAndCompare(model, "corners");

  // Beeps ring at most a few times per frame; the cursor alone can move.
  model.beepCount += 2;
  bellsExpected += 2;
  model.cursorX = 40;
  model.cursorY = 13;
  ShowAndCompare(model, "two beeps, cursor moved");
  model.beepCount += 50;
  bellsExpected += static_cast<int>(kMostBellsPerFrame);
  ShowAndCompare(model, "a burst of beeps");

  // The terminal was overwritten behind the renderer's back: a full redraw mends it.
  terminal.Feed("\x1b[0m\x1b[H\x1b[2J\x1b[5;31;42mXYZ\x1b[10;5Hjunk");
  renderer.Invalidate();
  EXPECT_EQ(ShowAndCompare(model, "after Invalidate") > full / 2, true);
}

// Random frames: rectangles of random cells, scrolls, cursor moves, beeps and
// now and then an Invalidate, from a fixed seed so a failure repeats.
// The code page's glyphs, and a translation's letters beyond it.
constexpr std::u32string_view kOtherLetters = U"äöüßÄÖÜéèêàçñíóúіїєґІЇЄҐ«»–—’€";
char32_t RandomGlyph(std::size_t pick) {
  return pick < 256 ? kCp866Glyphs[pick] : kOtherLetters[pick - 256];
}

TEST_P(RendererInEmulator, FollowsRandomFrames) {
  std::mt19937 random(866);
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  Screen model;
  for (int frame = 0; frame < 60; ++frame) {
    for (int change = pick(0, 4); change > 0; --change) {
      const int x1 = pick(1, 80), y1 = pick(1, 25);
      const Rect rect{x1, y1, pick(x1, 80), pick(y1, 25)};
      if (pick(0, 3) == 0) {
        ScrollRectUp(model, rect, static_cast<uint8_t>(pick(0, 255)));
        continue;
      }
      for (int y = rect.y1; y <= rect.y2; ++y)
        for (int x = rect.x1; x <= rect.x2; ++x)
          model.At(x, y) = Cell{RandomGlyph(static_cast<std::size_t>(
                                    pick(0, 255 + static_cast<int>(kOtherLetters.size())))),
                                static_cast<uint8_t>(pick(0, 255))};
    }
    model.cursorX = pick(1, 80);
    model.cursorY = pick(1, 25);
    if (pick(0, 5) == 0) {
      const int beeps = pick(1, 6);
      model.beepCount += beeps;
      bellsExpected += std::min(beeps, static_cast<int>(kMostBellsPerFrame));
    }
    if (pick(0, 9) == 0) {
      terminal.Feed("\x1b[0m\x1b[H\x1b[2J\x1b[5;97;44m");
      renderer.Invalidate();
    }
    ShowAndCompare(model, ("random frame " + std::to_string(frame)).c_str());
    if (HasFailure()) break;
  }
}

// What the terminal already has is not sent again: a glyph typed where the
// cursor stands goes out alone, and the cursor is hidden only around a jump.
TEST_P(RendererInEmulator, SendsNothingTheTerminalAlreadyHas) {
  Screen model = EveryGlyphAndAttribute();
  FillRect(model, Rect{1, 25, 80, 25}, Cell{' ', 0x07});  // the last cell sets the attribute
  model.cursorX = 5;
  model.cursorY = 25;
  ShowAndCompare(model, "full");
  struct Step {
    const char* name;
    int x, y;  // the cell that changes, 0 for none
    char glyph;
    int cursorX, cursorY;
    const char* bytes;
  };
  const Step steps[] = {
      {"typed at the cursor", 5, 25, '7', 6, 25, "7"},
      {"typed next to it", 6, 25, '5', 7, 25, "5"},
      {"cursor moved only", 0, 0, 0, 10, 5, "\x1b[5;10H"},
      {"unchanged", 0, 0, 0, 10, 5, ""},
      {"a cell away from the cursor", 20, 25, '9', 10, 5,
       "\x1b[?25l\x1b[25;20H9\x1b[5;10H\x1b[?25h"},
      {"cursor to column 79", 0, 0, 0, 79, 25, "\x1b[25;79H"},
      {"typed at column 79", 79, 25, 'a', 80, 25, "a"},
      // Writing column 80 leaves the cursor waiting to wrap, not on the cell.
      {"typed at column 80", 80, 25, 'b', 80, 25, "b\x1b[25;80H"},
  };
  for (const Step& step : steps) {
    if (step.x != 0) model.At(step.x, step.y) = Cell{static_cast<uint8_t>(step.glyph), 0x07};
    model.cursorX = step.cursorX;
    model.cursorY = step.cursorY;
    const std::string out = renderer.Update(model);
    EXPECT_EQ(out, step.bytes) << step.name;
    terminal.Feed(out);
    EXPECT_EQ(Differences(model, terminal.Read(GetParam())), "") << step.name;
  }
  // After Invalidate neither the position nor the cursor mode is taken as known.
  renderer.Invalidate();
  const std::string redraw = renderer.Update(model);
  EXPECT_EQ(redraw.substr(0, 6), "\x1b[?25l");
  EXPECT_EQ(redraw.substr(redraw.size() - 6), "\x1b[?25h");
}

// The colour mode chosen after the start-up questions: the next frame is whole and in it.
TEST(RendererColourMode, AChangedModeRedrawsEveryCellInTheNewColours) {
  const Screen model = EveryGlyphAndAttribute();
  ScreenRenderer renderer(ColourMode::kAnsi16);
  renderer.Update(model);
  renderer.SetColourMode(ColourMode::kTrueColour);
  VtermScreen terminal;  // blank: only a full frame can match
  terminal.Feed("\x1b[?7l");
  const std::string out = renderer.Update(model);
  EXPECT_EQ(CheckOutput(out).faults, "");
  terminal.Feed(out);
  EXPECT_EQ(Differences(model, terminal.Read(ColourMode::kTrueColour)), "");
}

// A screen as the program draws them: a framed box of Cyrillic text in a few colours.
Screen TypicalScreen() {
  Screen screen;
  FillRect(screen, kWholeScreen, Cell{' ', 0x07});
  FillRect(screen, Rect{1, 2, 79, 22}, Cell{' ', 0x1F});
  WriteText(screen, 1, 2,
            U"╔══════════════════════════════════════════════════════════════════════════════╗",
            0x1E);
  for (int y = 3; y <= 21; ++y) {
    WriteText(screen, 1, y,
              U"║ Смежные вершины: 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22   ║",
              0x1F);
    screen.At(1, y).attr = screen.At(79, y).attr = 0x1E;
  }
  WriteText(screen, 1, 22,
            U"╚══════════════════════════════════════════════════════════════════════════════╝",
            0x1E);
  WriteText(screen, 1, 24, U"Введите номер начальной вершины: ", 0x0E);
  return screen;
}

TEST_P(RendererInEmulator, IncrementalUpdatesAreSmall) {
  Screen model = TypicalScreen();
  const std::size_t full = ShowAndCompare(model, "full");
  EXPECT_GT(full, 2000u);
  EXPECT_LT(full, 8000u);  // a few KB, whatever the colour mode

  // One typed character, then one line of a prompt.
  model.At(34, 24) = Cell{'7', 0x0E};
  model.cursorX = 35;
  const std::size_t oneCell = ShowAndCompare(model, "one cell");
  WriteText(model, 1, 25, U"Введите номер конечной вершины: ", 0x0E);
  const std::size_t oneLine = ShowAndCompare(model, "one line");
  EXPECT_LT(oneCell * 50, full);
  EXPECT_LT(oneLine * 10, full);
}

TEST_P(RendererInEmulator, SendsSgrOnlyWhenTheAttributeChanges) {
  Screen model;
  FillRect(model, kWholeScreen, Cell{'.', 0x07});
  EXPECT_EQ(CheckOutput(renderer.Update(model)).sgrCount, 1);

  // Rows in two alternating attributes: one SGR per change in writing order.
  for (int y = 1; y <= kScreenRows; ++y)
    FillRect(model, Rect{1, y, 80, y}, Cell{'#', y % 2 ? uint8_t{0x1F} : uint8_t{0xCE}});
  EXPECT_EQ(CheckOutput(renderer.Update(model)).sgrCount, 25);

  // Same attribute as the terminal already has: no SGR at all.
  model.At(5, 1) = Cell{'x', 0x1F};
  EXPECT_EQ(CheckOutput(renderer.Update(model)).sgrCount, 0);
}

std::string ModeName(const ::testing::TestParamInfo<ColourMode>& info) {
  static const char* const kNames[] = {"Ansi16", "Indexed256", "TrueColour"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(ColourModes, RendererInEmulator,
                         ::testing::Values(ColourMode::kAnsi16, ColourMode::kIndexed256,
                                           ColourMode::kTrueColour),
                         ModeName);

TEST(CheckOutput, CatchesWhatMustNeverReachTheTerminal) {
  const char* bad[] = {
      "a\rb",         "\x1b]0;title\a", "\x1b[2J", "\033c", "\xc2\x85",    "e\xcc\x81",
      "\xe8\xb7\xaf", "\xff",           "\x7f",    "\xd0",  "\x1b[?1049h",
  };
  for (const char* bytes : bad) EXPECT_NE(CheckOutput(bytes).faults, "") << bytes;
  EXPECT_EQ(CheckOutput("\x1b[1;2H\x1b[0;5;38;5;19mА╔ä€ґ\x1b[?25h").faults, "");
}

}  // namespace
