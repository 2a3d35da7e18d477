// The picture as text cells, fed into a real emulator (libvterm): every cell
// shows the two half pixels of the reduced picture, visible labels stand as
// red-on-white characters where their centres fall, hidden ones nowhere, and
// nothing is written outside the placement.
#include "platform/terminal/pictures/cell_picture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console/cp866.h"
#include "platform/terminal/picture_fixtures.h"
#include "support/golden.h"
#include "support/vterm_cells.h"

namespace {

namespace pf = picture_fixtures;

// Cyan ground, two red lines, discs with labels: "12" shown, "7" painted over
// by a later disc, "255" at the right edge, "34" then "5" on the same spot.
pf::Picture CellFixture() {
  pf::Picture picture;
  PixelImage& image = *picture.image;
  pf::Fill(image, pf::kCyan);
  pf::Line(image, 0, 0, 639, 479, pf::kRed);
  pf::Line(image, 0, 300, 639, 300, pf::kRed);
  pf::Disc(image, 160, 120, 20, pf::kWhite);
  picture.texts.push_back(pf::Mark(image, 160, 120, "12", pf::kRed));
  pf::Disc(image, 480, 200, 20, pf::kWhite);
  picture.texts.push_back(pf::Mark(image, 480, 200, "7", pf::kRed));
  pf::Disc(image, 480, 200, 20, pf::kWhite);
  pf::Disc(image, 636, 400, 20, pf::kWhite);
  picture.texts.push_back(pf::Mark(image, 636, 400, "255", pf::kRed));
  picture.texts.push_back(pf::Mark(image, 320, 440, "34", pf::kRed));
  picture.texts.push_back(pf::Mark(image, 320, 440, "5", pf::kRed));
  return picture;
}

std::string Render(const pf::Picture& picture, const PicturePlacement& place, ColourMode mode) {
  std::string out;
  RenderCellPicture(*picture.image, picture.texts.data(), static_cast<int>(picture.texts.size()),
                    place, mode, out);
  return out;
}

// Faults in the bytes, "" when clean: anything but printable UTF-8, SGR and
// CUP; CUPs other than one per row at the placement's left column, in order;
// no SGR 0 at the end.
std::string ByteFaults(const std::string& out, const PicturePlacement& place) {
  std::string faults;
  int nextRow = place.row;
  std::size_t i = 0;
  while (i < out.size()) {
    const auto byte = static_cast<unsigned char>(out[i]);
    if (byte == 0x1B) {
      std::size_t end = i + 2;
      while (end < out.size() && ((out[end] >= '0' && out[end] <= '9') || out[end] == ';')) ++end;
      if (out.compare(i, 2, "\x1b[") != 0 || end >= out.size() ||
          (out[end] != 'm' && out[end] != 'H'))
        return faults + "sequence at byte " + std::to_string(i) + "\n";
      if (out[end] == 'H') {
        const std::string want = std::to_string(nextRow++) + ";" + std::to_string(place.column);
        if (out.substr(i + 2, end - i - 2) != want) faults += "CUP " + out.substr(i + 2, 8) + "\n";
      }
      i = end + 1;
    } else if (byte < 0x20 || byte == 0x7F) {
      return faults + "control byte at " + std::to_string(i) + "\n";
    } else {
      const int extra = byte < 0x80             ? 0
                        : (byte & 0xE0) == 0xC0 ? 1
                        : (byte & 0xF0) == 0xE0 ? 2
                                                : -1;
      if (extra < 0) return faults + "bad UTF-8 at " + std::to_string(i) + "\n";
      i += 1 + extra;
    }
  }
  if (nextRow != place.row + place.rows)
    faults += "rows reached: " + std::to_string(nextRow) + "\n";
  if (out.size() < 4 || out.compare(out.size() - 4, 4, "\x1b[0m") != 0)
    faults += "no SGR 0 at the end\n";
  return faults;
}

struct TextCell {
  int column, row;
  char32_t glyph;
};

class CellPictureInEmulator : public ::testing::TestWithParam<ColourMode> {};

TEST_P(CellPictureInEmulator, ShowsThePictureAndItsVisibleLabels) {
  const ColourMode mode = GetParam();
  const pf::Picture picture = CellFixture();
  const PicturePlacement place = PlacePicture(PictureKind::kCells, 80, 25, 10, 20, 0, 0);
  ASSERT_EQ(place.column, 8);
  const std::string out = Render(picture, place, mode);
  EXPECT_EQ(ByteFaults(out, place), "");

  // A terminal larger than the placement, so stray writes show.
  VtermCells terminal(30, 90);
  terminal.Feed("\x1b[?7l");
  terminal.Feed(out);

  // Centres mapped to cells: x * 66 / 640 and y * 50 / 480 / 2, text centred
  // there, a tie to the right ("12" at 16.5 takes columns 16 and 17); "255"
  // loses its last digit at the edge, "5" overwrites the "4" of "34".
  const TextCell texts[] = {
      {24, 7, U'1'}, {25, 7, U'2'}, {72, 21, U'2'}, {73, 21, U'5'}, {40, 23, U'3'}, {41, 23, U'5'},
  };
  ScaledImage scaled;
  ScalePicture(*picture.image, place.width, place.height, ScalePriority::kDiscsFirst, scaled);
  int wrong = 0;
  std::string listed;
  auto report = [&](int x, int y, const std::string& what) {
    if (wrong++ < 8)
      listed += "(" + std::to_string(x) + "," + std::to_string(y) + "): " + what + "\n";
  };
  for (int y = 1; y <= 30; ++y) {
    for (int x = 1; x <= 90; ++x) {
      const ColouredCell cell = terminal.At(x, y, mode);
      const bool inside = x >= place.column && x < place.column + place.columns && y >= place.row &&
                          y < place.row + place.rows;
      if (!inside) {
        if (cell.glyph != U' ' || cell.fg != kDefaultColour || cell.bg != kDefaultColour)
          report(x, y, "written outside the placement");
        continue;
      }
      const TextCell* text = nullptr;
      for (const TextCell& t : texts)
        if (t.column == x && t.row == y) text = &t;
      if (text != nullptr) {
        if (cell.glyph != text->glyph || cell.fg != 4 || cell.bg != 15)
          report(x, y, "label character missing or not red on white");
        continue;
      }
      int top = 0, bottom = 0;
      if (!Halves(cell, top, bottom)) {
        report(x, y, "unexpected glyph U+" + std::to_string(static_cast<unsigned>(cell.glyph)));
        continue;
      }
      const std::size_t at =
          static_cast<std::size_t>(2 * (y - place.row)) * scaled.width + (x - place.column);
      if (top != scaled.pixels[at] || bottom != scaled.pixels[at + scaled.width])
        report(x, y, "halves " + std::to_string(top) + "/" + std::to_string(bottom));
      // The 16 ANSI colours have no dependable bright background; only two
      // different bright halves need one.
      const bool needed = top >= 8 && bottom >= 8 && top != bottom;
      if (mode == ColourMode::kAnsi16 && cell.glyph != U'█' && cell.bg >= 8 && !needed)
        report(x, y, "bright background");
    }
  }
  EXPECT_EQ(wrong, 0) << listed;
}

INSTANTIATE_TEST_SUITE_P(EveryMode, CellPictureInEmulator,
                         ::testing::Values(ColourMode::kAnsi16, ColourMode::kIndexed256,
                                           ColourMode::kTrueColour));

// A small terminal's picture as the emulator shows it: glyphs, then colours.
std::string DumpCells(const VtermCells& terminal, int columns, int rows, ColourMode mode) {
  auto hex = [](int colour) { return colour < 0 ? '.' : "0123456789ABCDEF"[colour]; };
  std::string text = "glyphs\n";
  for (int y = 1; y <= rows; ++y) {
    text += '|';
    for (int x = 1; x <= columns; ++x) AppendUtf8(text, terminal.At(x, y, mode).glyph);
    text += "|\n";
  }
  for (const bool background : {false, true}) {
    text += background ? "background\n" : "foreground\n";
    for (int y = 1; y <= rows; ++y) {
      text += '|';
      for (int x = 1; x <= columns; ++x) {
        const ColouredCell cell = terminal.At(x, y, mode);
        // A blank shows no foreground.
        text += background ? hex(cell.bg) : cell.glyph == U' ' ? '-' : hex(cell.fg);
      }
      text += "|\n";
    }
  }
  return text;
}

TEST(CellPicture, SmallTerminalGolden) {
  const pf::Picture picture = CellFixture();
  const PicturePlacement place = PlacePicture(PictureKind::kCells, 24, 9, 0, 0, 0, 0);
  VtermCells terminal(9, 24);
  terminal.Feed(Render(picture, place, ColourMode::kAnsi16));
  const std::string actual = DumpCells(terminal, 24, 9, ColourMode::kAnsi16);

  const std::string file = std::string(__FILE__);
  const std::string path = file.substr(0, file.rfind('/')) + "/golden/cell_picture_24x9.txt";
  const char* update = std::getenv("GRAPHROUTE_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "no golden " << path << " (GRAPHROUTE_UPDATE_GOLDEN=1 writes it):\n" << actual;
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(DiffLines(expected.str(), actual), "");
}

TEST(CellPicture, EmptyPlacementWritesNothing) {
  const pf::Picture picture = CellFixture();
  EXPECT_EQ(
      Render(picture, PlacePicture(PictureKind::kCells, 1, 1, 0, 0, 0, 0), ColourMode::kAnsi16),
      "");
}

}  // namespace
