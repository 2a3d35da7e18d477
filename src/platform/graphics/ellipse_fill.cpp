#include "platform/graphics/ellipse_fill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/graphics/line_drawing.h"

namespace {

using Wide = __int128;  // radii up to 2^31 squared twice

// Half-width of row dy: the largest w with w² ry² <= rx² ry² + rx ry min(rx, ry)
// - dy² rx², -1 outside the ellipse's rows. The margin beyond the ellipse
// equation rounds the edge outwards by less than a pixel; for a circle it is
// x² + y² <= r² + r, the same both ways round. A floating estimate, then
// exact checks.
long long HalfWidth(long long dy, long long rx, long long ry) {
  if (dy < -ry || dy > ry) return -1;
  if (ry == 0) return rx;
  const Wide bound =
      Wide{rx} * rx * ry * ry + Wide{rx} * ry * std::min(rx, ry) - Wide{dy} * dy * rx * rx;
  const long long limit = static_cast<long long>(bound / (Wide{ry} * ry));  // w² <= limit
  auto fits = [&](long long w) { return Wide{w} * w <= limit; };
  long long w = std::llround(std::sqrt(static_cast<double>(limit)));
  w = std::clamp(w, 0LL, rx);
  while (w > 0 && !fits(w)) --w;
  while (w < rx && fits(w + 1)) ++w;
  return w;
}

// Calls span(y, x1, x2, colour) for each piece of the ellipse on rows of the image.
template <class Span>
void EllipseSpans(long long cx, long long cy, long long rx, long long ry, EllipseColours colours,
                  Span span) {
  const long long top = std::max(-ry, -cy);
  const long long bottom = std::min(ry, kGraphicsHeight - 1 - cy);
  if (top > bottom) return;
  long long above = HalfWidth(top - 1, rx, ry);
  long long here = HalfWidth(top, rx, ry);
  for (long long dy = top; dy <= bottom; ++dy) {
    const long long below = HalfWidth(dy + 1, rx, ry);
    // Pixels further out than the shorter neighbouring row touch the outside.
    const long long inner = std::min({above, below, here - 1});
    const long long y = cy + dy;
    if (inner < 0) {
      span(y, cx - here, cx + here, colours.outline);
    } else {
      span(y, cx - here, cx - inner - 1, colours.outline);
      span(y, cx - inner, cx + inner, colours.fill);
      span(y, cx + inner + 1, cx + here, colours.outline);
    }
    above = here;
    here = below;
  }
}

void ClippedSpan(PixelImage& image, long long y, long long x1, long long x2, uint8_t colour) {
  x1 = std::max(x1, 0LL);
  x2 = std::min(x2, static_cast<long long>(kGraphicsWidth - 1));
  if (x1 > x2) return;
  std::fill(&image.pixels[y][x1], &image.pixels[y][x2] + 1, colour);
}

int NormalDegrees(int angle) {
  return (angle % 360 + 360) % 360;
}

}  // namespace

void FillEllipse(PixelImage& image, int cx, int cy, int rx, int ry, EllipseColours colours) {
  if (rx < 0 || ry < 0) return;
  EllipseSpans(cx, cy, rx, ry, colours, [&](long long y, long long x1, long long x2, uint8_t c) {
    ClippedSpan(image, y, x1, x2, c);
  });
}

void FillPieSector(PixelImage& image, int cx, int cy, int startAngle, int endAngle, int rx, int ry,
                   EllipseColours colours) {
  if (rx < 0 || ry < 0) return;
  if (static_cast<long long>(endAngle) - startAngle >= 360) {
    FillEllipse(image, cx, cy, rx, ry, colours);
    return;
  }
  const int start = NormalDegrees(startAngle);
  int sweep = NormalDegrees(endAngle) - start;
  if (sweep < 0) sweep += 360;
  // A pixel's angle is the parameter of the ellipse point in its direction.
  auto inSector = [&](long long x, long long y) {
    if (x == cx && y == cy) return true;
    const double across = rx == 0 ? 0.0 : static_cast<double>(x - cx) / rx;
    const double up = ry == 0 ? 0.0 : static_cast<double>(cy - y) / ry;
    double degrees = std::atan2(up, across) * 180 / std::numbers::pi - start;
    degrees = std::fmod(std::fmod(degrees, 360) + 360, 360);
    return degrees <= sweep;
  };
  EllipseSpans(cx, cy, rx, ry, colours, [&](long long y, long long x1, long long x2, uint8_t c) {
    x1 = std::max(x1, 0LL);
    x2 = std::min(x2, static_cast<long long>(kGraphicsWidth - 1));
    for (long long x = x1; x <= x2; ++x)
      if (inSector(x, y)) image.pixels[y][x] = c;
  });
  for (const int angle : {start, start + sweep}) {
    const double radians = angle * std::numbers::pi / 180;
    const long long ex = cx + std::llround(rx * std::cos(radians));
    const long long ey = cy - std::llround(ry * std::sin(radians));
    constexpr long long kIntLimit = 1LL << 30;  // far enough off the image for any radius
    DrawLine(image, cx, cy, static_cast<int>(std::clamp(ex, -kIntLimit, kIntLimit)),
             static_cast<int>(std::clamp(ey, -kIntLimit, kIntLimit)), colours.outline);
  }
}
