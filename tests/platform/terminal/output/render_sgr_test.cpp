// The attribute encoding written out by hand, independently of the tables the
// renderer and the test emulator share, and the choice of colour mode.
#include "platform/terminal/output/render_sgr.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console/vga_palette.h"

namespace {

// The string starts empty, so the result is exactly what one call appended, and an empty result
// means nothing had to be sent. The shown attribute is an int because callers pass
// kAttributeUnknown as well as attribute bytes.
std::string Change(ColourMode mode, int shown, uint8_t wanted) {
  std::string out;
  AppendAttributeChange(out, mode, shown, wanted);
  return out;
}

TEST(RenderSgr, SixteenColoursFollowTheColourNames) {
  // VGA order: black blue green cyan red magenta brown grey, then the bright ones.
  const int foreground[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
  // SGR numbers its colours with red as 1 and blue as 4, VGA the other way round, so entries 1 and
  // 4 read 44 and 41.
  const int background[8] = {40, 44, 42, 46, 41, 45, 43, 47};
  for (int fg = 0; fg < 16; ++fg) {
    // The background stops at 7 because bit 7 of the attribute is blink. Foreground 14 on
    // background 1 gives 0x1E and expects 0;93;44.
    for (int bg = 0; bg < 8; ++bg) {
      const auto attr = static_cast<uint8_t>(fg | bg << 4);
      const std::string want =
          "\x1b[0;" + std::to_string(foreground[fg]) + ";" + std::to_string(background[bg]) + "m";
      EXPECT_EQ(Change(ColourMode::kAnsi16, kAttributeUnknown, attr), want) << fg << " on " << bg;
    }
  }
}

TEST(RenderSgr, SendsOnlyThePartsThatChange) {
  struct Case {
    ColourMode mode;
    int shown;
    uint8_t wanted;
    const char* bytes;
  };
  // An unknown shown attribute forces a reset and both colours. Otherwise blink, foreground and
  // background are compared separately: 0x87 to 0x0F clears blink (25) and brightens the
  // foreground (97), while background 0 stays and is not sent.
  const Case cases[] = {
      {ColourMode::kAnsi16, 0x07, 0x07, ""},
      {ColourMode::kAnsi16, kAttributeUnknown, 0x9E, "\x1b[0;5;93;44m"},
      {ColourMode::kAnsi16, 0x07, 0x87, "\x1b[5m"},
      {ColourMode::kAnsi16, 0x87, 0x0F, "\x1b[25;97m"},
      {ColourMode::kAnsi16, 0x1F, 0x6F, "\x1b[43m"},
      {ColourMode::kIndexed256, kAttributeUnknown, 0x1E, "\x1b[0;38;5;227;48;5;19m"},
      {ColourMode::kIndexed256, 0x1E, 0x16, "\x1b[38;5;130m"},
      // A 24-bit background goes in an SGR of its own after anything else
      // (mlterm misreads one that follows a 24-bit foreground).
      {ColourMode::kTrueColour, kAttributeUnknown, 0x6E,
       "\x1b[0;38;2;255;255;85m\x1b[48;2;170;85;0m"},
      {ColourMode::kTrueColour, 0x6E, 0xE8, "\x1b[5;38;2;85;85;85m"},
      {ColourMode::kTrueColour, 0x6E, 0x1F, "\x1b[38;2;255;255;255m\x1b[48;2;0;0;170m"},
      {ColourMode::kTrueColour, 0x1F, 0x4F, "\x1b[48;2;170;0;0m"},
      {ColourMode::kTrueColour, 0x1F, 0xC7, "\x1b[5;38;2;170;170;170m\x1b[48;2;170;0;0m"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Change(c.mode, c.shown, c.wanted), c.bytes)
        << static_cast<int>(c.mode) << " " << c.shown;
}

// The root is left out because only the order of distances matters.
int DistanceSquared(Rgb a, Rgb b) {
  const int red = a.red - b.red, green = a.green - b.green, blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

TEST(RenderSgr, EachVgaColourTakesTheNearestFixedXtermEntry) {
  for (int vga = 0; vga < 16; ++vga) {
    const int chosen = DistanceSquared(kVgaRgb[vga], Xterm256Rgb(kVgaToXterm256[vga]));
    // The search starts at 16 because terminals let users change the first sixteen entries. Ties
    // pass. Brown 170,85,0 against entry 130 gives 25 + 100 + 0 = 125.
    for (int index = 16; index < 256; ++index)
      EXPECT_LE(chosen, DistanceSquared(kVgaRgb[vga], Xterm256Rgb(index)))
          << "VGA " << vga << " vs " << index;
  }
  // These pin Xterm256Rgb itself, which the loop above uses on both sides. Entry 130 is 16 + 36*3
  // + 6*1 + 0, cube levels 175, 95, 0; entry 244 is grey 8 + 10*12 = 128.
  EXPECT_EQ(Xterm256Rgb(16), (Rgb{0, 0, 0}));
  EXPECT_EQ(Xterm256Rgb(130), (Rgb{175, 95, 0}));
  EXPECT_EQ(Xterm256Rgb(231), (Rgb{255, 255, 255}));
  EXPECT_EQ(Xterm256Rgb(244), (Rgb{128, 128, 128}));
}

TEST(RenderSgr, ColourModeFromTheEnvironment) {
  struct Case {
    const char* term;
    const char* colorterm;
    ColourMode mode;
  };
  // A recognised colorterm decides even when term is null; an empty or unrecognised one leaves the
  // choice to term.
  const Case cases[] = {
      {"xterm-256color", "truecolor", ColourMode::kTrueColour},
      {"xterm", "24bit", ColourMode::kTrueColour},
      {nullptr, "truecolor", ColourMode::kTrueColour},
      {"tmux-256color", nullptr, ColourMode::kIndexed256},
      {"screen-256color", "", ColourMode::kIndexed256},
      {"xterm-256color", "yes", ColourMode::kIndexed256},
      {"xterm", nullptr, ColourMode::kAnsi16},
      {"linux", nullptr, ColourMode::kAnsi16},
      {nullptr, nullptr, ColourMode::kAnsi16},
  };
  // Null names are replaced before printing, since streaming a null char pointer is undefined.
  for (const Case& c : cases)
    EXPECT_EQ(ColourModeFromEnvironment(c.term, c.colorterm), c.mode)
        << (c.term ? c.term : "(none)") << " / " << (c.colorterm ? c.colorterm : "(none)");
}

}  // namespace
