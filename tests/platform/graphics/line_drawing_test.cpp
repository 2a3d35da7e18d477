// Lines against a plain reference: the ideal line sampled at every step of its
// major axis and rounded, halves to the larger coordinate, ends put in order of
// growing major coordinate (line_drawing.h); only the pixels on the image kept.
#include "platform/graphics/line_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "graphics_fixture.h"
#include "platform/graphics/ellipse_fill.h"
#include "platform/graphics/text_drawing.h"

namespace {

// Checks DrawLine against this slow but simple reference, against hand-written pixel lists, and
// against itself with the ends exchanged. ReferenceLine and Drawn both return pixels sorted by x,
// then y, so two results compare with ==; the larger loops compare whole images instead. The last
// two tests turn to GraphicsScreen, which skips repeated lines, and check that no skip can be
// seen. The random generators have fixed seeds, so a failure comes back on the next run.
PixelSet ReferenceLine(long long x1, long long y1, long long x2, long long y2) {
  // Equal distances count as x-major. The parameters are long long because the difference of two
  // int ends can reach 4294967294, which an int cannot hold.
  const bool xMajor = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
  // Without this exchange a half would round to opposite sides depending on which end came first,
  // and a line and its reverse would differ.
  if ((xMajor ? x2 - x1 : y2 - y1) < 0) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  // From here on the walk knows only a major and a minor axis; x and y return when the pixel is
  // stored.
  const long long major0 = xMajor ? x1 : y1, minor0 = xMajor ? y1 : x1;
  const long long extent = xMajor ? x2 - x1 : y2 - y1, delta = xMajor ? y2 - y1 : x2 - x1;
  const long long majorLimit = (xMajor ? kGraphicsWidth : kGraphicsHeight) - 1;
  PixelSet set;
  // Only the steps whose major coordinate is on the image can give a pixel on it.
  for (long long i = std::max(0LL, -major0); i <= std::min(extent, majorLimit - major0); ++i) {
    // 64 bits of mantissa hold i * delta exactly for any ends an int can give.
    const long double ideal =
        extent == 0 ? 0.0L : static_cast<long double>(i) * delta / static_cast<long double>(extent);
    // Floor after adding a half sends halves upward for negative offsets too: -0.5 gives 0 and
    // -1.5 gives -1. Rounding halves away from zero would give -1 and -2, and falling lines would
    // break the rule.
    const long long major = major0 + i,
                    minor = minor0 + static_cast<long long>(std::floor(ideal + 0.5L));
    const long long x = xMajor ? major : minor, y = xMajor ? minor : major;
    // The loop bounds already keep the major coordinate on the image; the minor one can still
    // leave it.
    if (0 <= x && x < kGraphicsWidth && 0 <= y && y < kGraphicsHeight)
      set.emplace_back(static_cast<int>(x), static_cast<int>(y));
  }
  // A steep line is produced in order of y, but InkedPixels lists by x first. Duplicates cannot
  // occur, since the major coordinate grows with each step.
  std::sort(set.begin(), set.end());
  return set;
}

// Returns the drawn pixels without their colour; 9 serves only as a value other than 0, which
// InkedPixels would pass over.
PixelSet Drawn(int x1, int y1, int x2, int y2) {
  auto image = BlankImage();
  DrawLine(*image, x1, y1, x2, y2, 9);
  return InkedPixels(*image);
}

struct LineCase {
  const char* name;
  int x1, y1, x2, y2;
};

// A line that misses the image belongs here as well: for "point outside" both sides must be the
// empty set.
const LineCase kLineCases[] = {
    {"horizontal", 10, 20, 300, 20},
    {"vertical", 5, 470, 5, 3},
    {"diagonal", 0, 0, 479, 479},
    {"anti-diagonal", 600, 10, 200, 410},
    {"steep", 100, 0, 107, 479},
    {"shallow", 0, 300, 639, 290},
    {"single point", 17, 33, 17, 33},
    {"corner to corner", 0, 0, 639, 479},
    {"whole width beyond both sides", -1000, 240, 2000, 240},
    {"far outside, crossing", -30000, -20000, 30000, 21000},
    {"far outside, steep, crossing", 100, -30000, 500, 30000},
    {"far outside, missing", -30000, 30000, 30000, 29000},
    {"far outside, passing a corner", -30000, 29000, 30000, -31020},
    {"partly outside on the left", -50, -7, 100, 60},
    {"partly outside below", 320, 200, 350, 900},
    {"outside the right edge only", 640, 0, 900, 479},
    {"point outside", -1, 240, -1, 240},
    {"ends at the extremes of int", -2147483647, -2147483647, 2147483647, 2147483647},
};

TEST(LineDrawing, MatchesTheSampledIdealLine) {
  for (const LineCase& c : kLineCases) {
    EXPECT_EQ(Drawn(c.x1, c.y1, c.x2, c.y2), ReferenceLine(c.x1, c.y1, c.x2, c.y2)) << c.name;
    // Only the drawn line is reversed. The reference keeps its order, so both directions are held
    // to one expected set.
    EXPECT_EQ(Drawn(c.x2, c.y2, c.x1, c.y1), ReferenceLine(c.x1, c.y1, c.x2, c.y2))
        << c.name << ", reversed";
  }
}

TEST(LineDrawing, HalfwaySamplesGoToTheLargerCoordinate) {
  struct Case {
    int x1, y1, x2, y2;
    PixelSet expected;
  };
  // From (0, 0) to (4, 2) the ideal y at x = 1 is 0.5 and goes to 1. From (0, 2) to (4, 0) it is
  // 1.5 and goes to 2, so the falling line stays level for one step before it drops. The second
  // row is the first with its ends exchanged and expects the same pixels.
  const Case cases[] = {
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {4, 2, 0, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {0, 2, 4, 0, {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {4, 0}}},
      {0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
      {5, 5, 6, 6, {{5, 5}, {6, 6}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Drawn(c.x1, c.y1, c.x2, c.y2), c.expected)
        << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
}

TEST(LineDrawing, RandomSegmentsMatchTheReference) {
  std::mt19937 random(7);
  for (int n = 0; n < 300; ++n) {
    const int ranges[] = {30000, 2000, 900};  // the longest walk in fixed point is 4095 steps
    // The three ranges take turns. Ends within 2000 are at most 4000 steps apart, just under the
    // limit of 4095, while ends within 30000 can be 60000 apart and go well past it.
    const int range = ranges[n % 3];
    std::uniform_int_distribution<int> coordinate(-range, range);
    const int x1 = coordinate(random), y1 = coordinate(random), x2 = coordinate(random),
              y2 = coordinate(random);
    ASSERT_EQ(Drawn(x1, y1, x2, y2), ReferenceLine(x1, y1, x2, y2))
        << x1 << "," << y1 << " - " << x2 << "," << y2;
  }
}

// Every slope a line on the image can have: from a few points to each pixel of
// the border, and random segments with both ends on the image.
TEST(LineDrawing, LinesOnTheImageMatchTheReferenceInEveryDirection) {
  auto drawn = BlankImage();
  auto expected = BlankImage();
  // Both images are cleared and reused, which spares thousands of allocations, and memcmp replaces
  // the building and sorting of a drawn set. It also checks the colour, as pixels must hold
  // exactly 1.
  auto check = [&](int x1, int y1, int x2, int y2) {
    std::memset(drawn.get(), 0, sizeof(PixelImage));
    std::memset(expected.get(), 0, sizeof(PixelImage));
    DrawLine(*drawn, x1, y1, x2, y2, 1);
    for (const auto& [x, y] : ReferenceLine(x1, y1, x2, y2)) expected->pixels[y][x] = 1;
    return std::memcmp(drawn.get(), expected.get(), sizeof(PixelImage)) == 0;
  };
  std::vector<std::pair<int, int>> border;
  for (int x = 0; x < kGraphicsWidth; ++x) border.insert(border.end(), {{x, 0}, {x, 479}});
  // Rows 0 and 479 are left out because the loop over x has already added the four corners. That
  // makes 2 * 640 + 2 * 478 = 2236 end points.
  for (int y = 1; y < kGraphicsHeight - 1; ++y) border.insert(border.end(), {{0, y}, {639, y}});
  for (const auto& [fromX, fromY] : {std::pair{319, 239}, {0, 0}, {200, 479}}) {
    for (const auto& [x, y] : border)
      ASSERT_TRUE(check(fromX, fromY, x, y)) << fromX << "," << fromY << " - " << x << "," << y;
  }
  std::mt19937 random(3);
  std::uniform_int_distribution<int> column(0, kGraphicsWidth - 1), row(0, kGraphicsHeight - 1);
  for (int n = 0; n < 1500; ++n) {
    const int x1 = column(random), y1 = row(random), x2 = column(random), y2 = row(random);
    ASSERT_TRUE(check(x1, y1, x2, y2)) << x1 << "," << y1 << " - " << x2 << "," << y2;
  }
}

TEST(LineDrawing, BothWaysRoundSetTheSamePixels) {
  auto forward = BlankImage();
  auto backward = BlankImage();
  std::mt19937 random(11);
  for (int n = 0; n < 4000; ++n) {
    const int range = n % 3 == 0 ? 30000 : 800;
    // The lower bound is a quarter of the upper, giving -200 to 800 or -7500 to 30000, so many
    // segments cross the image border while many still touch the image.
    std::uniform_int_distribution<int> coordinate(-range / 4, range);
    const int x1 = coordinate(random), y1 = coordinate(random), x2 = coordinate(random),
              y2 = coordinate(random);
    std::memset(forward.get(), 0, sizeof(PixelImage));
    std::memset(backward.get(), 0, sizeof(PixelImage));
    DrawLine(*forward, x1, y1, x2, y2, 1);
    DrawLine(*backward, x2, y2, x1, y1, 1);
    ASSERT_EQ(std::memcmp(forward.get(), backward.get(), sizeof(PixelImage)), 0)
        << x1 << "," << y1 << " - " << x2 << "," << y2;
  }
}

// The screen skips a line already drawn in the same colour; what it shows must
// be what drawing every line again would show.
TEST_F(GraphicsTest, RepeatedLineIsRedrawnOnceSomethingCoveredIt) {
  graphics.SetColour(1);
  graphics.Line(10, 10, 100, 10);
  graphics.SetColour(2);
  graphics.Line(50, 0, 50, 20);  // crosses the first at (50, 10)
  graphics.SetColour(1);
  // The same segment in the same colour, only reversed. Skipping it because it was drawn before
  // would leave the 2 of the crossing line at (50, 10).
  graphics.Line(100, 10, 10, 10);
  EXPECT_EQ(At(50, 10), 1);
  graphics.PieSlice(30, 10, 0, 360, 3);
  graphics.Line(10, 10, 100, 10);
  // The disc's centre had become the default fill colour 15, so a 1 here means the line really was
  // drawn again.
  EXPECT_EQ(At(30, 10), 1) << "a disc covered it";
  graphics.WriteText(60, 6, "8");
  graphics.Line(10, 10, 100, 10);
  EXPECT_EQ(At(64, 10), 1) << "a text covered it";
}

TEST_F(GraphicsTest, SkippedRepeatsLeaveTheSamePixelsAsDrawingEverything) {
  // Receives each drawing through the plain functions, which remember nothing, and so shows what
  // the screen would hold if it never skipped.
  auto reference = BlankImage();
  struct Segment {
    int x1, y1, x2, y2;
  };
  std::mt19937 random(5);
  std::uniform_int_distribution<int> coordinate(-100, 700);
  std::vector<Segment> pool;  // a small pool, so that lines come back often
  for (int i = 0; i < 40; ++i)
    pool.push_back(
        {coordinate(random), coordinate(random), coordinate(random), coordinate(random)});
  // Must equal the screen's drawing colour after Start, because lines can come before the first
  // SetColour. The fill 15 passed to FillEllipse likewise relies on the default fill, which this
  // test leaves alone.
  int colour = 15;
  for (int n = 0; n < 3000; ++n) {
    // Out of 100 draws about 8 change the colour, 2 draw a disc, 2 a text and 88 a line. With only
    // three colours to choose from, many lines return in a colour they already had, and the discs
    // and texts now and then cover part of them.
    const int choice = static_cast<int>(random() % 100);
    if (choice < 8) {
      colour = static_cast<int>(random() % 3) + 1;
      graphics.SetColour(colour);
    } else if (choice < 10) {
      const int x = coordinate(random), y = coordinate(random);
      graphics.PieSlice(x, y, 0, 360, 12);
      FillEllipse(*reference, x, y, 12, 12, EllipseColours{15, static_cast<uint8_t>(colour)});
    } else if (choice < 12) {
      const int x = coordinate(random), y = coordinate(random);
      graphics.WriteText(x, y, "WM");
      DrawText(*reference, x, y, "WM", static_cast<uint8_t>(colour));
    } else {
      const Segment& s = pool[random() % pool.size()];
      const bool reversed = random() % 2 == 0;
      if (reversed) {
        graphics.Line(s.x2, s.y2, s.x1, s.y1);
      } else {
        graphics.Line(s.x1, s.y1, s.x2, s.y2);
      }
      // Drawn forward even when the screen got the ends exchanged; this holds because both
      // directions set the same pixels.
      DrawLine(*reference, s.x1, s.y1, s.x2, s.y2, static_cast<uint8_t>(colour));
    }
    // Comparing whole images after each step would be slow, so it is done after steps 499, 999 and
    // so on up to 2999.
    if (n % 500 == 499) {
      ASSERT_EQ(std::memcmp(&pixels(), reference.get(), sizeof(PixelImage)), 0) << "after " << n;
    }
  }
}

}  // namespace
