/*
 * Spaces the vertices by equal angles and rounds each offset from the centre to whole pixels.
 */
#include "picture/vertex_layout.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int kTopMargin = 20;  // the ellipse's top lies this far below the screen's top
constexpr double kHorizontalStretch = 1.4;

}  // namespace

int16_t NearestInteger(double value) {
  return static_cast<int16_t>(std::round(value));  // std::round takes halves away from zero
}

void LayOutVertices(int maxX, int maxY, uint8_t vertexCount, VertexPoints& points) {
  const auto cx = static_cast<int16_t>(maxX / 2);
  const auto cy = static_cast<int16_t>(maxY / 2);
  // With maxX 639 and maxY 479 the centre is (319, 239) and the radius 219, so vertex 1 lands at
  // (626, 239).
  const auto radius = static_cast<int16_t>(cy - kTopMargin);
  // For a count of 0 the loop below never runs, so this step goes unused.
  const double step = 2 * std::numbers::pi / static_cast<double>(vertexCount);
  double phi = 0;
  for (int v = 1; v <= vertexCount; ++v) {
    points.at[v].x =
        static_cast<int16_t>(cx + NearestInteger(std::cos(phi) * radius * kHorizontalStretch));
    points.at[v].y = static_cast<int16_t>(cy + NearestInteger(std::sin(phi) * radius));
    phi += step;
  }
}
