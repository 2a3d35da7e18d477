// Where the discs go on the graphics screen.
#include "picture/vertex_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Point {
  int x, y;
  friend bool operator==(const Point&, const Point&) = default;
  friend void PrintTo(const Point& p, std::ostream* out) {
    *out << "(" << p.x << "," << p.y << ")";
  }
};

std::vector<Point> Layout(int maxX, int maxY, int vertexCount) {
  VertexPoints points{};
  LayOutVertices(maxX, maxY, static_cast<uint8_t>(vertexCount), points);
  std::vector<Point> out;
  for (int v = 1; v <= vertexCount; ++v) out.push_back({points.at[v].x, points.at[v].y});
  return out;
}

struct LayoutCase {
  const char* name;
  int maxX, maxY, vertexCount;
  std::vector<Point> expected;
};

// cx = maxX div 2, cy = maxY div 2, R = cy - 20, horizontal half-axis 1.4 R.
const LayoutCase kLayouts[] = {
    // 1.4 * 219 = 306.6: rounded to 307 on both sides
    {"four on 640 x 480", 639, 479, 4, {{626, 239}, {319, 458}, {12, 239}, {319, 20}}},
    {"one: at the right end", 639, 479, 1, {{626, 239}}},
    {"two: both ends of the horizontal axis", 639, 479, 2, {{626, 239}, {12, 239}}},
    // 30 degrees apart: the exact 109.5 of sin 30 * 219 lands a hair either side
    // of the half in double precision, angle grown by addition: 109 below, 110 above.
    {"twelve: halves within a hair",
     639,
     479,
     12,
     {{626, 239},
      {585, 348},
      {472, 429},
      {319, 458},
      {166, 429},
      {53, 349},
      {12, 239},
      {53, 130},
      {166, 49},
      {319, 20},
      {472, 49},
      {585, 130}}},
    {"a 320 x 200 screen", 319, 199, 2, {{270, 99}, {48, 99}}},
};

TEST(VertexLayout, PointsOnTheEllipse) {
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Layout(c.maxX, c.maxY, c.vertexCount), c.expected);
  }
}

TEST(VertexLayout, NearestIntegerTakesHalvesAwayFromZero) {
  const struct {
    double value;
    int expected;
  } kCases[] = {{2.5, 3},      {-2.5, -3},   {0.5, 1},       {-0.5, -1},   {1.4999, 1},
                {-1.4999, -1}, {306.6, 307}, {-306.6, -307}, {109.5, 110}, {0.0, 0}};
  for (const auto& c : kCases) EXPECT_EQ(NearestInteger(c.value), c.expected) << c.value;
}

// Clockwise on the screen: after vertex 1 at the right end come the bottom,
// the left end and the top, and every vertex lies on the ellipse.
TEST(VertexLayout, ManyVerticesRunClockwiseOnTheEllipse) {
  const std::vector<Point> points = Layout(639, 479, 255);
  ASSERT_EQ(points.size(), 255u);
  EXPECT_EQ(points[0], (Point{626, 239}));
  EXPECT_GT(points[10].y, 239);   // going down first
  EXPECT_LT(points[200].y, 239);  // the top half last
  for (const Point& p : points) {
    const double dx = (p.x - 319) / 306.6;
    const double dy = (p.y - 239) / 219.0;
    EXPECT_NEAR(dx * dx + dy * dy, 1.0, 0.01) << p.x << "," << p.y;
  }
}

}  // namespace
