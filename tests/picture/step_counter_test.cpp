// The walk's step counter as each output shows it: as characters in text
// cells, whole and alone in its row's corner; in the pixels kitty and sixel
// are sent, every column of its glyphs present. Counters of every length a
// walk can have, "0/7" to "99999/99999".
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "dialogue/platform_wording.h"
#include "graph/graph_store.h"
#include "graph/walk_replay.h"
#include "picture/graph_drawing.h"
#include "picture/walk_frame.h"
#include "platform/console/scripted_keyboard.h"
#include "platform/console/text_console.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/terminal/pictures/picture_output.h"
#include "platform/terminal/pictures/picture_scaling.h"
#include "support/vterm_cells.h"

namespace {

struct CounterCase {
  int32_t taken, total;
};

// For totals of 1 to 5 digits, the counter at its shortest, at each length
// between and at its longest.
constexpr CounterCase kCounters[] = {
    {0, 7},     {7, 7},      {0, 42},      {9, 42},       {42, 42},       {0, 506},     {9, 506},
    {35, 506},  {506, 506},  {0, 1000},    {10, 1000},    {999, 1000},    {1000, 1000}, {0, 99999},
    {5, 99999}, {35, 99999}, {506, 99999}, {1000, 99999}, {99999, 99999},
};

std::string CounterText(const CounterCase& c) {
  return std::to_string(c.taken) + "/" + std::to_string(c.total);
}

// A frame of a one-vertex walk, whose disc stands far from the counter's corner.
class StepCounterTest : public ::testing::Test {
 protected:
  StepCounterTest() : console_(keys_), graphics_(console_, RussianPlatformWords()) {
    graphics_.Start("");
    ClearGraph(graph_);
    BeginWalk(state_, graph_, 1);
  }
  const GraphicsScreen& Frame(const CounterCase& c) {
    DrawWalkState(graphics_, 1, graph_, state_, c.taken, c.total, nullptr);
    return graphics_;
  }

  ScriptedKeyboard keys_;
  TextConsole console_;
  GraphicsScreen graphics_;
  Graph graph_;
  WalkState state_;
};

// Terminal sizes a cell picture meets: the least the program runs in, and larger.
constexpr WindowSize kCellTerminals[] = {{80, 25, 0, 0}, {100, 30, 0, 0}, {132, 43, 0, 0}};

TEST_F(StepCounterTest, TextCellsShowTheCounterWholeAndNothingBlueBeside) {
  for (const WindowSize& size : kCellTerminals) {
    for (const CounterCase& c : kCounters) {
      const std::string counter = CounterText(c);
      SCOPED_TRACE(counter + " on " + std::to_string(size.columns) + "x" +
                   std::to_string(size.rows));
      PictureSetup setup;
      setup.mode = PictureMode::kCells;
      setup.colours = ColourMode::kAnsi16;
      PictureOutput output(setup);
      VtermCells terminal(size.rows, size.columns);
      terminal.Feed(output.Show(Frame(c), size));
      const PicturePlacement place =
          PlacePicture(PictureKind::kCells, size.columns, size.rows, 1, 2, 0, 0);

      // The counter's row: the plain ground up to the counter, its characters
      // blue, whole and in order, then the plain ground again for a while.
      auto plainGround = [&](int column) {
        const ColouredCell cell = terminal.At(column, place.row, ColourMode::kAnsi16);
        return cell.glyph == U' ' && cell.bg == kGroundColour;
      };
      int column = place.column;
      // Where cells are narrower than the font's glyphs, the characters stand
      // centred within the counter's pixels, not at their left edge.
      while (column < place.column + place.columns / 4 && plainGround(column)) ++column;
      const int first = column;
      std::string shown;
      for (; column < place.column + place.columns && !plainGround(column); ++column) {
        const ColouredCell cell = terminal.At(column, place.row, ColourMode::kAnsi16);
        EXPECT_EQ(cell.fg, kCounterColour) << "column " << column;
        shown += cell.glyph < 0x80 ? static_cast<char>(cell.glyph) : '?';
      }
      EXPECT_EQ(shown, counter) << "from column " << first - place.column;
      for (int after = column; after < column + 4; ++after)
        EXPECT_TRUE(plainGround(after)) << after;
    }
  }
}

// Kitty and sixel pictures at their full size and reduced: each pixel column
// of the counter's glyphs still has a blue pixel in the picture sent.
TEST_F(StepCounterTest, PixelPicturesKeepEveryColumnOfTheCounter) {
  const struct {
    PictureKind kind;
    int columns, rows, cellWidth, cellHeight;
  } kPlaces[] = {
      {PictureKind::kKitty, 80, 25, 10, 20},  // 800 x 500: the picture at its own size
      {PictureKind::kKitty, 80, 25, 8, 16},   // 640 x 400: reduced
      {PictureKind::kSixel, 80, 25, 10, 20},
      {PictureKind::kSixel, 80, 25, 7, 14},  // reduced further
  };
  const auto picture = std::make_unique<PixelImage>();
  PixelImage& image = *picture;
  for (const auto& where : kPlaces) {
    for (const CounterCase& c : kCounters) {
      const std::string counter = CounterText(c);
      SCOPED_TRACE(counter + " at cells of " + std::to_string(where.cellWidth) + "x" +
                   std::to_string(where.cellHeight));
      Frame(c).ShownImage(image);
      const PicturePlacement place = PlacePicture(where.kind, where.columns, where.rows,
                                                  where.cellWidth, where.cellHeight, 0, 0);
      ScaledImage scaled;
      ScalePicture(image, place.width, place.height, ScalePriority::kLinesFirst, scaled);
      // The counter's glyphs: columns of the 640 x 480 picture with a blue pixel in its band.
      const int left = 4, right = left + 8 * static_cast<int>(counter.size());
      int blueColumns = 0;
      for (int x = left; x < right; ++x) {
        bool blue = false;
        for (int y = 4; y < 12; ++y) blue = blue || image.pixels[y][x] == kCounterColour;
        if (!blue) continue;
        ++blueColumns;
        // The target column whose source block holds x, and the rows whose blocks meet the band.
        int tx = 0;
        while (tx + 1 < scaled.width && (tx + 1) * kGraphicsWidth / scaled.width <= x) ++tx;
        bool sent = false;
        for (int ty = 0; ty < scaled.height; ++ty) {
          const int top = ty * kGraphicsHeight / scaled.height;
          const int bottom = std::max((ty + 1) * kGraphicsHeight / scaled.height, top + 1);
          if (top < 12 && bottom > 4)
            sent = sent || scaled.pixels[static_cast<std::size_t>(ty) * scaled.width + tx] ==
                               kCounterColour;
        }
        EXPECT_TRUE(sent) << "column " << x;
      }
      // Every character has strokes, so a counter drawn short shows here.
      EXPECT_GE(blueColumns, 3 * static_cast<int>(counter.size()));
    }
  }
}

}  // namespace
