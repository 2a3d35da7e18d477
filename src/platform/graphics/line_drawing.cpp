#include "platform/graphics/line_drawing.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <utility>

// Step i of a line (0 at the first end, D at the second) has major coordinate
// major0 + i and minor coordinate minor0 + floor((2iM + D) / 2D), where D is the
// major extent and M the signed minor extent. The walk keeps the remainder of
// that division as an error term e in [-2D, 0): each step adds 2|M|, and when e
// reaches 0 the minor coordinate moves one and e drops by 2D. Any step can be
// started exactly from the formula, which is what clipping and the split into
// independent walks need.

namespace {

constexpr std::ptrdiff_t kRow = kGraphicsWidth;

// Ends within this range keep every product in 64 bits; beyond it the set-up
// arithmetic runs in 128 bits (only far-outside lines, which are rare).
constexpr long long kNarrowLimit = 1LL << 29;

template <class Wide>
struct LineGeometry {
  long long major0, minor0;
  long long extent;  // D >= 0
  long long minorDelta;  // M, |M| <= D
  long long majorLimit, minorLimit;  // largest coordinate on the image
  std::ptrdiff_t majorStride, minorStride;

  // The minor coordinate at step i, and the walk's error term there.
  long long MinorAt(long long i, long long* error = nullptr) const {
    const Wide twoD = static_cast<Wide>(2) * extent;
    const Wide n = static_cast<Wide>(2) * i * minorDelta + extent;
    Wide q = n / twoD;
    Wide r = n - q * twoD;
    if (r < 0) {  // floor division
      --q;
      r += twoD;
    }
    if (error != nullptr) {
      *error = static_cast<long long>(minorDelta >= 0 ? r - twoD : -r - 1);
    }
    return minor0 + static_cast<long long>(q);
  }

  bool MinorOnImage(long long minor) const { return 0 <= minor && minor <= minorLimit; }

  // Narrows [first, last] to the steps whose minor coordinate is on the image.
  // MinorAt is monotonic, so the steps that are on it form one run.
  bool ClipMinor(long long& first, long long& last) const {
    const bool rising = minorDelta >= 0;
    // First step not yet short of the image: minor >= 0 when rising, <= limit when falling.
    auto reached = [&](long long i) {
      const long long m = MinorAt(i);
      return rising ? m >= 0 : m <= minorLimit;
    };
    auto passed = [&](long long i) {
      const long long m = MinorAt(i);
      return rising ? m > minorLimit : m < 0;
    };
    long long lo = first, hi = last + 1;
    while (lo < hi) {
      const long long mid = lo + (hi - lo) / 2;
      if (reached(mid)) hi = mid; else lo = mid + 1;
    }
    const long long start = lo;
    lo = start;
    hi = last + 1;
    while (lo < hi) {
      const long long mid = lo + (hi - lo) / 2;
      if (passed(mid)) hi = mid; else lo = mid + 1;
    }
    first = start;
    last = lo - 1;
    return first <= last && MinorOnImage(MinorAt(first));
  }
};

struct Walk {
  std::ptrdiff_t offset;
  long long error;
};

// The inner loop: one store, two adds and two selects per pixel, no branch.
// Four walks over four quarters of the run are interleaved so that their
// error chains overlap instead of waiting on each other.
template <class Wide>
void WalkLine(uint8_t* pixels, const LineGeometry<Wide>& g, long long first, long long last,
              uint8_t colour) {
  const long long rise = 2 * std::llabs(g.minorDelta);
  const long long fall = 2 * g.extent;
  const std::ptrdiff_t straight = g.majorStride;
  const std::ptrdiff_t diagonal = g.majorStride + (g.minorDelta >= 0 ? g.minorStride : -g.minorStride);
  auto start = [&](long long i) {
    Walk w;
    const long long minor = g.MinorAt(i, &w.error);
    w.offset = (g.major0 + i) * g.majorStride + minor * g.minorStride;
    return w;
  };
  auto step = [&](Walk& w) {
    pixels[w.offset] = colour;
    w.error += rise;
    const bool moves = w.error >= 0;
    w.offset += moves ? diagonal : straight;
    w.error -= moves ? fall : 0;
  };

  const long long count = last - first + 1;
  constexpr long long kSplit = 32;  // shorter runs are not worth four set-ups
  Walk tail;
  long long tailCount = count;
  if (count >= kSplit) {
    const long long quarter = count / 4;
    Walk a = start(first), b = start(first + quarter), c = start(first + 2 * quarter),
         d = start(first + 3 * quarter);
    for (long long n = 0; n < quarter; ++n) {
      step(a);
      step(b);
      step(c);
      step(d);
    }
    tail = d;
    tailCount = count - 4 * quarter;
  } else {
    tail = start(first);
  }
  for (long long n = 0; n < tailCount; ++n) step(tail);
}

template <class Wide>
void DrawOrderedLine(PixelImage& image, const LineGeometry<Wide>& g, uint8_t colour) {
  long long first = std::max(0LL, -g.major0);
  long long last = std::min(g.extent, g.majorLimit - g.major0);
  if (first > last) return;
  const bool endsOnImage = g.MinorOnImage(g.minor0) && g.MinorOnImage(g.minor0 + g.minorDelta);
  if (!(first == 0 && last == g.extent && endsOnImage) && !g.ClipMinor(first, last)) return;
  WalkLine(&image.pixels[0][0], g, first, last, colour);
}

template <class Wide>
void DrawLineIn(PixelImage& image, long long x1, long long y1, long long x2, long long y2,
                uint8_t colour) {
  long long dx = x2 - x1, dy = y2 - y1;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  if ((xMajor ? dx : dy) < 0) {  // the canonical order makes A-B and B-A alike
    std::swap(x1, x2);
    std::swap(y1, y2);
    dx = -dx;
    dy = -dy;
  }
  LineGeometry<Wide> g;
  if (xMajor) {
    g = {x1, y1, dx, dy, kGraphicsWidth - 1, kGraphicsHeight - 1, 1, kRow};
  } else {
    g = {y1, x1, dy, dx, kGraphicsHeight - 1, kGraphicsWidth - 1, kRow, 1};
  }
  if (g.extent == 0) {  // a single point
    if (g.MinorOnImage(g.minor0) && 0 <= g.major0 && g.major0 <= g.majorLimit)
      image.pixels[y1][x1] = colour;
    return;
  }
  DrawOrderedLine(image, g, colour);
}

}  // namespace

void DrawLine(PixelImage& image, int x1, int y1, int x2, int y2, uint8_t colour) {
  const bool narrow = std::max({std::llabs(x1), std::llabs(y1), std::llabs(x2), std::llabs(y2)}) <
                      kNarrowLimit;
  if (narrow) {
    DrawLineIn<long long>(image, x1, y1, x2, y2, colour);
  } else {
    DrawLineIn<__int128>(image, x1, y1, x2, y2, colour);
  }
}
