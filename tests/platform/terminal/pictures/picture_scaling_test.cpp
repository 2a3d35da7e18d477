// Scaling keeps thin lines and small discs by colour priority; placement fits
// the largest 4:3 picture into the terminal, whole factors when enlarging.
#include "platform/terminal/pictures/picture_scaling.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/picture_fixtures.h"

namespace {

namespace pf = picture_fixtures;

uint8_t At(const ScaledImage& image, int x, int y) {
  return image.pixels[static_cast<std::size_t>(y) * image.width + x];
}

int Count(const ScaledImage& image, uint8_t colour) {
  int count = 0;
  for (const uint8_t pixel : image.pixels) count += pixel == colour;
  return count;
}

TEST(ScalePicture, WholeFactorRepeatsEveryPixel) {
  pf::Picture picture = pf::CompleteGraph(7);
  const PixelImage& image = *picture.image;
  ScaledImage scaled;
  ScalePicture(image, 1280, 960, ScalePriority::kLinesFirst, scaled);
  ASSERT_EQ(scaled.width, 1280);
  ASSERT_EQ(scaled.height, 960);
  int wrong = 0;
  for (int y = 0; y < 960; ++y)
    for (int x = 0; x < 1280; ++x) wrong += At(scaled, x, y) != image.pixels[y / 2][x / 2];
  EXPECT_EQ(wrong, 0);
}

// A reduction to a quarter of the area keeps a one-pixel line whole and a small
// disc round, whatever the line's phase against the blocks.
TEST(ScalePicture, ReductionKeepsThinLinesAndDiscs) {
  for (int phase = 0; phase < 3; ++phase) {
    auto image = std::make_unique<PixelImage>();
    pf::Fill(*image, pf::kCyan);
    pf::Line(*image, 0, 100 + phase, 639, 100 + phase, pf::kRed);  // horizontal
    pf::Line(*image, 201 + phase, 0, 201 + phase, 479, pf::kRed);  // vertical
    pf::Line(*image, 0, 0, 479, 479, pf::kRed);                    // diagonal
    pf::Disc(*image, 400 + phase, 300, 10, pf::kWhite);            // 21 pixels across
    ScaledImage scaled;
    ScalePicture(*image, 320, 240, ScalePriority::kLinesFirst, scaled);
    const std::string step = "phase " + std::to_string(phase);
    const int row = (100 + phase) / 2;
    const int column = (201 + phase) / 2;
    int gaps = 0;
    for (int x = 0; x < 320; ++x) gaps += At(scaled, x, row) != pf::kRed;
    for (int y = 0; y < 240; ++y) gaps += At(scaled, column, y) != pf::kRed;
    for (int d = 0; d < 240; ++d) gaps += At(scaled, d, d) != pf::kRed;
    EXPECT_EQ(gaps, 0) << step;
    // The disc: its middle row is 10 or 11 pixels wide, white.
    int white = 0;
    for (int x = 190; x < 215; ++x) white += At(scaled, x, 150) == pf::kWhite;
    EXPECT_GE(white, 10) << step;
    EXPECT_LE(white, 11) << step;
  }
}

// One block, two colours: the priority decides; the ground loses to any colour.
TEST(ScalePicture, PriorityOrder) {
  struct Case {
    uint8_t first, second;  // the block's two pixels in reading order
    ScalePriority priority;
    uint8_t wins;
  };
  const Case cases[] = {
      {pf::kCyan, pf::kRed, ScalePriority::kLinesFirst, pf::kRed},
      {pf::kWhite, pf::kRed, ScalePriority::kLinesFirst, pf::kRed},
      {pf::kCyan, pf::kWhite, ScalePriority::kLinesFirst, pf::kWhite},
      {pf::kRed, pf::kWhite, ScalePriority::kDiscsFirst, pf::kWhite},
      {pf::kCyan, pf::kRed, ScalePriority::kDiscsFirst, pf::kRed},
      {pf::kCyan, 1, ScalePriority::kLinesFirst, 1},  // blue beats the ground
      {1, pf::kWhite, ScalePriority::kDiscsFirst, pf::kWhite},
      {2, 1, ScalePriority::kLinesFirst, 2},  // equals: the first
      {pf::kCyan, pf::kCyan, ScalePriority::kLinesFirst, pf::kCyan},
  };
  for (const Case& c : cases) {
    auto image = std::make_unique<PixelImage>();
    pf::Fill(*image, pf::kCyan);
    image->pixels[0][0] = c.first;
    image->pixels[0][1] = c.second;
    ScaledImage scaled;
    ScalePicture(*image, 320, 480, c.priority, scaled);
    EXPECT_EQ(At(scaled, 0, 0), c.wins) << int(c.first) << " vs " << int(c.second);
  }
}

TEST(ScalePicture, PriorityDecidesWhatCoversAReducedDiscLabel) {
  pf::Picture picture = pf::CompleteGraph(3);
  ScaledImage lines, discs;
  ScalePicture(*picture.image, 66, 50, ScalePriority::kLinesFirst, lines);
  ScalePicture(*picture.image, 66, 50, ScalePriority::kDiscsFirst, discs);
  EXPECT_GT(Count(discs, pf::kWhite), Count(lines, pf::kWhite));
  EXPECT_GT(Count(lines, pf::kRed), Count(discs, pf::kRed));
}

struct PlaceCase {
  const char* name;
  PictureKind kind;
  int columns, rows, cellWidth, cellHeight, maxWidth, maxHeight;
  PicturePlacement want;
};

std::string Describe(const PicturePlacement& p) {
  return "at " + std::to_string(p.column) + "," + std::to_string(p.row) + " cells " +
         std::to_string(p.columns) + "x" + std::to_string(p.rows) + " pixels " +
         std::to_string(p.width) + "x" + std::to_string(p.height);
}

TEST(PlacePicture, Table) {
  const PlaceCase cases[] = {
      // 10 x 20 cells on 80 x 25 give exactly 640 x 480.
      {"kitty 80x25 at 10x20", PictureKind::kKitty, 80, 25, 10, 20, 0, 0, {9, 1, 64, 24, 640, 480}},
      // The sixel needs 24 rows of 25: the bottom row stays free.
      {"sixel 80x25 at 10x20", PictureKind::kSixel, 80, 25, 10, 20, 0, 0, {9, 1, 64, 24, 640, 480}},
      {"kitty 200x60 at 10x20",
       PictureKind::kKitty,
       200,
       60,
       10,
       20,
       0,
       0,
       {37, 7, 128, 48, 1280, 960}},
      {"sixel 200x60 at 10x20",
       PictureKind::kSixel,
       200,
       60,
       10,
       20,
       0,
       0,
       {37, 6, 128, 48, 1280, 960}},
      // 1.5x room: no fractional enlargement.
      {"kitty 120x40 at 8x16",
       PictureKind::kKitty,
       120,
       40,
       8,
       16,
       0,
       0,
       {21, 6, 80, 30, 640, 480}},
      // Reduced: 640 x 400 of room; kitty takes all the height, sixel 8k x 6k.
      {"kitty 80x25 at 8x16", PictureKind::kKitty, 80, 25, 8, 16, 0, 0, {7, 1, 67, 25, 533, 400}},
      {"sixel 80x25 at 8x16", PictureKind::kSixel, 80, 25, 8, 16, 0, 0, {9, 1, 64, 24, 512, 384}},
      // The terminal's sixel limit bounds the picture (xterm: 1000 x 1000).
      {"sixel 300x80 at 10x20, 1000x1000 max",
       PictureKind::kSixel,
       300,
       80,
       10,
       20,
       1000,
       1000,
       {119, 28, 64, 24, 640, 480}},
      {"sixel 300x80 at 10x20, 600x600 max",
       PictureKind::kSixel,
       300,
       80,
       10,
       20,
       600,
       600,
       {121, 29, 60, 23, 600, 450}},
      // Half blocks: 66 x 50 is 4:3 when a cell is twice as high as wide.
      {"cells 80x25", PictureKind::kCells, 80, 25, 10, 20, 0, 0, {8, 1, 66, 25, 66, 50}},
      {"cells 100x30", PictureKind::kCells, 100, 30, 0, 0, 0, 0, {11, 1, 80, 30, 80, 60}},
      {"cells 40x25 (width bound)",
       PictureKind::kCells,
       40,
       25,
       0,
       0,
       0,
       0,
       {1, 6, 40, 15, 40, 30}},
      {"cells 24x9", PictureKind::kCells, 24, 9, 0, 0, 0, 0, {1, 1, 24, 9, 24, 18}},
      // Enlarged four times at most, however much room the terminal claims.
      {"kitty 400x120 at 10x20 (x4)",
       PictureKind::kKitty,
       400,
       120,
       10,
       20,
       0,
       0,
       {73, 13, 256, 96, 2560, 1920}},
      {"kitty 65535x65535 at 256x256",
       PictureKind::kKitty,
       65535,
       65535,
       256,
       256,
       0,
       0,
       {32763, 32764, 10, 8, 2560, 1920}},
      {"sixel 65535x65535 at 256x256",
       PictureKind::kSixel,
       65535,
       65535,
       256,
       256,
       0,
       0,
       {32763, 32764, 10, 8, 2560, 1920}},
      {"cells 65535x65535",
       PictureKind::kCells,
       65535,
       65535,
       0,
       0,
       0,
       0,
       {31488, 32288, 2560, 960, 2560, 1920}},
      // The text area the tty reports bounds any picture.
      {"kitty 400x120 at 10x20 in 1000x1000 tty pixels",
       PictureKind::kKitty,
       400,
       120,
       10,
       20,
       1000,
       1000,
       {169, 49, 64, 24, 640, 480}},
      {"kitty 80x25 at 10x20 in 500x500 tty pixels",
       PictureKind::kKitty,
       80,
       25,
       10,
       20,
       500,
       500,
       {16, 4, 50, 19, 500, 375}},
      // Tiny and unusable terminals.
      {"sixel one row", PictureKind::kSixel, 80, 1, 10, 20, 0, 0, {1, 1, 0, 0, 0, 0}},
      {"kitty 1x1 at 10x20", PictureKind::kKitty, 1, 1, 10, 20, 0, 0, {1, 1, 1, 1, 9, 7}},
      {"sixel 1x2 at 10x20", PictureKind::kSixel, 1, 2, 10, 20, 0, 0, {1, 1, 1, 1, 8, 6}},
      {"sixel 1x2 at 5x10", PictureKind::kSixel, 1, 2, 5, 10, 0, 0, {1, 1, 0, 0, 0, 0}},
      {"cells 1x1", PictureKind::kCells, 1, 1, 0, 0, 0, 0, {1, 1, 0, 0, 0, 0}},
      {"cells 2x1", PictureKind::kCells, 2, 1, 0, 0, 0, 0, {1, 1, 0, 0, 0, 0}},
      {"cells 3x1", PictureKind::kCells, 3, 1, 0, 0, 0, 0, {1, 1, 2, 1, 2, 2}},
      {"zero cell size", PictureKind::kKitty, 80, 25, 0, 0, 0, 0, {1, 1, 0, 0, 0, 0}},
      {"no terminal", PictureKind::kKitty, 0, 0, 10, 20, 0, 0, {1, 1, 0, 0, 0, 0}},
  };
  for (const PlaceCase& c : cases) {
    const PicturePlacement got =
        PlacePicture(c.kind, c.columns, c.rows, c.cellWidth, c.cellHeight, c.maxWidth, c.maxHeight);
    EXPECT_EQ(Describe(got), Describe(c.want)) << c.name;
  }
}

// Every placement on a range of terminals keeps inside the terminal (and off
// a sixel's bottom row), is 4:3 within a pixel and covers exactly its pixels.
TEST(PlacePicture, StaysInsideAndFourByThree) {
  const PictureKind kinds[] = {PictureKind::kKitty, PictureKind::kSixel, PictureKind::kCells};
  for (const PictureKind kind : kinds) {
    for (int columns = 1; columns <= 260; columns += 7) {
      for (int rows = 1; rows <= 90; rows += 3) {
        const int cellWidth = 6 + columns % 7, cellHeight = 12 + rows % 11;
        const PicturePlacement p = PlacePicture(kind, columns, rows, cellWidth, cellHeight, 0, 0);
        const std::string name = std::to_string(static_cast<int>(kind)) + " " +
                                 std::to_string(columns) + "x" + std::to_string(rows);
        if (p.width == 0) continue;
        const int cw = kind == PictureKind::kCells ? 1 : cellWidth;
        const int ch = kind == PictureKind::kCells ? 2 : cellHeight;
        const int lastRow = kind == PictureKind::kSixel ? rows - 1 : rows;
        EXPECT_GE(p.column, 1) << name;
        EXPECT_GE(p.row, 1) << name;
        EXPECT_LE(p.column + p.columns - 1, columns) << name;
        EXPECT_LE(p.row + p.rows - 1, lastRow) << name;
        EXPECT_EQ(p.columns, (p.width + cw - 1) / cw) << name;
        EXPECT_EQ(p.rows, (p.height + ch - 1) / ch) << name;
        EXPECT_LE(std::abs(3 * p.width - 4 * p.height), 4) << name;
        if (kind == PictureKind::kSixel) {
          EXPECT_EQ(p.height % 6, 0) << name;
        }
        if (kind == PictureKind::kCells) {
          EXPECT_EQ(p.height % 2, 0) << name;
        }
        EXPECT_LE(p.width, 4 * kGraphicsWidth) << name;
        if (p.width > kGraphicsWidth) {
          EXPECT_EQ(p.width % kGraphicsWidth, 0) << name;
        }
      }
    }
  }
}

}  // namespace
