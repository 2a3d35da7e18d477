// Discs and pie sectors: shape, colours, extent and clipping.
#include <gtest/gtest.h>

#include <cstdlib>

#include "graphics_fixture.h"
#include "platform/graphics/ellipse_fill.h"

namespace {

// Draws discs, ellipses and pie sectors and reads single pixels and ink bounds back, so shape,
// colour and clipping are checked without stored pictures. The first test goes through the started
// screen of GraphicsTest, the others call FillEllipse or FillPieSector on an image of their own.
// Fill and outline have different colours, neither of them 0, because the readers take 0 for an
// untouched pixel.
constexpr uint8_t kFill = 2;
constexpr uint8_t kOutline = 14;

// Coordinates off the image count as outside, and the range tests come first so that
// short-circuiting keeps the array from being read out of bounds.
bool Inside(const PixelImage& image, int x, int y) {
  return 0 <= x && x < kGraphicsWidth && 0 <= y && y < kGraphicsHeight && image.pixels[y][x] != 0;
}

TEST_F(GraphicsTest, DiscHasItsRadiusEachWayAndTheOutlineOnItsBoundary) {
  constexpr int cx = 100, cy = 120, r = 10;
  graphics.SetColour(kOutline);
  graphics.SetFillSolid(kFill);
  graphics.PieSlice(cx, cy, 0, 360, r);
  const InkBox box = InkBounds(pixels());
  EXPECT_EQ(box.left, cx - r);
  EXPECT_EQ(box.right, cx + r);
  EXPECT_EQ(box.top, cy - r);
  EXPECT_EQ(box.bottom, cy + r);
  int outline = 0, fill = 0;
  for (int dy = -r; dy <= r; ++dy) {
    for (int dx = -r; dx <= r; ++dx) {
      const uint8_t c = At(cx + dx, cy + dy);
      EXPECT_EQ(c, At(cx - dx, cy + dy)) << dx << "," << dy << ": mirrored left-right";
      EXPECT_EQ(c, At(cx + dx, cy - dy)) << dx << "," << dy << ": mirrored up-down";
      EXPECT_EQ(c, At(cx + dy, cy + dx)) << dx << "," << dy << ": a circle turned a quarter";
      if (c == 0) continue;
      const int x = cx + dx, y = cy + dy;
      // Only the four direct neighbours decide; a blank diagonal neighbour does not make a
      // boundary. At (110, 120) the neighbour (111, 120) is blank, so outline is expected, while
      // the centre has ink on four sides and must be fill.
      const bool boundary = !Inside(pixels(), x - 1, y) || !Inside(pixels(), x + 1, y) ||
                            !Inside(pixels(), x, y - 1) || !Inside(pixels(), x, y + 1);
      EXPECT_EQ(c, boundary ? kOutline : kFill) << dx << "," << dy;
      ++(boundary ? outline : fill);
    }
  }
  // The area is about 3.14 * 10 * 10 = 314 pixels, which leaves room for rounding above 250 fill
  // pixels.
  EXPECT_GT(fill, 250) << "a disc of radius 10 is mostly inside";
  EXPECT_LT(outline, 80) << "the outline is one pixel wide";
  EXPECT_EQ(At(cx, cy), kFill);
  EXPECT_EQ(At(cx + r, cy), kOutline);
  EXPECT_EQ(At(cx, cy - r), kOutline);
}

TEST(EllipseFill, ReachesBothRadiiExactly) {
  struct Case {
    int rx, ry;
  };
  // A zero radius still gives ink: 0 x 5 is a column of 11 pixels and 0 x 0 a single one. Had
  // nothing been drawn, InkBounds would return its starting values, left 640 and right -1, and the
  // comparisons would fail.
  for (const Case c : {Case{20, 7}, Case{3, 15}, Case{0, 5}, Case{6, 0}, Case{0, 0}, Case{1, 1}}) {
    auto image = BlankImage();
    FillEllipse(*image, 300, 200, c.rx, c.ry, EllipseColours{kFill, kOutline});
    const InkBox box = InkBounds(*image);
    EXPECT_EQ(box.left, 300 - c.rx) << c.rx << " x " << c.ry;
    EXPECT_EQ(box.right, 300 + c.rx) << c.rx << " x " << c.ry;
    EXPECT_EQ(box.top, 200 - c.ry) << c.rx << " x " << c.ry;
    EXPECT_EQ(box.bottom, 200 + c.ry) << c.rx << " x " << c.ry;
  }
}

TEST(EllipseFill, ClippedAtTheCornersLikeTheWholeDisc) {
  auto whole = BlankImage();
  FillEllipse(*whole, 100, 100, 10, 10, EllipseColours{kFill, kOutline});
  struct Corner {
    int cx, cy;
  };
  for (const Corner corner : {Corner{0, 0}, Corner{639, 479}, Corner{-4, 475}, Corner{645, 3}}) {
    auto clipped = BlankImage();
    FillEllipse(*clipped, corner.cx, corner.cy, 10, 10, EllipseColours{kFill, kOutline});
    // Offsets go two pixels past the radius, so stray ink around the disc is caught too. Since the
    // colours are compared with the whole disc, a cut edge must show fill where the whole disc has
    // fill, not a new outline along the image border.
    for (int dy = -12; dy <= 12; ++dy) {
      for (int dx = -12; dx <= 12; ++dx) {
        const int x = corner.cx + dx, y = corner.cy + dy;
        if (x < 0 || x >= kGraphicsWidth || y < 0 || y >= kGraphicsHeight) continue;
        EXPECT_EQ(clipped->pixels[y][x], whole->pixels[100 + dy][100 + dx])
            << "centre " << corner.cx << "," << corner.cy << " at " << dx << "," << dy;
      }
    }
  }
}

TEST(EllipseFill, RadiusFarBeyondTheImageFillsAllOfIt) {
  auto image = BlankImage();
  // The square of this radius is 10^12, more than 32 bits hold. The true boundary lies far off the
  // image, so even the corners must be fill.
  FillEllipse(*image, 320, 240, 1000000, 1000000, EllipseColours{kFill, kOutline});
  EXPECT_EQ(InkedPixels(*image).size(), static_cast<std::size_t>(kGraphicsWidth * kGraphicsHeight));
  EXPECT_EQ(image->pixels[0][0], kFill);
  EXPECT_EQ(image->pixels[479][639], kFill);
}

TEST(EllipseFill, QuarterSectorStaysInItsQuarter) {
  constexpr int cx = 200, cy = 200, r = 20;
  auto image = BlankImage();
  FillPieSector(*image, cx, cy, 0, 90, r, r, EllipseColours{kFill, kOutline});
  for (const auto& [x, y] : InkedPixels(*image)) {
    EXPECT_GE(x, cx) << x << "," << y;
    EXPECT_LE(y, cy) << x << "," << y << ": y grows downward, the quarter is above";
  }
  EXPECT_EQ(image->pixels[cy - 8][cx + 8], kFill);
  EXPECT_EQ(image->pixels[cy][cx + r], kOutline);
  EXPECT_EQ(image->pixels[cy - r][cx], kOutline);
  EXPECT_EQ(image->pixels[cy][cx + 5], kOutline) << "the radius at 0 degrees";
  EXPECT_EQ(image->pixels[cy - 5][cx], kOutline) << "the radius at 90 degrees";

  auto wrapped = BlankImage();  // from 270 round through 0 to 90: the right half
  FillPieSector(*wrapped, cx, cy, 270, 90, r, r, EllipseColours{kFill, kOutline});
  for (const auto& [x, y] : InkedPixels(*wrapped)) EXPECT_GE(x, cx) << x << "," << y;
  // One point is probed below and one above the centre, because the loop over inked pixels would
  // also pass if half of the sweep, or the whole of it, were left blank.
  EXPECT_EQ(wrapped->pixels[cy + 8][cx + 8], kFill);
  EXPECT_EQ(wrapped->pixels[cy - 8][cx + 8], kFill);
}

}  // namespace
