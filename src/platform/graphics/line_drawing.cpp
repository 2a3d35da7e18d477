#include "platform/graphics/line_drawing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <utility>

// Step i of a line (0 at the first end, D at the second) has major coordinate
// major0 + i and minor coordinate floor(V(i)), V(i) = minor0 + (2iM + D) / 2D,
// where D is the major extent and M the signed minor extent. Any step can be
// started exactly from that formula, which is what clipping needs.
//
// Lines up to kFixedExtent long (every line that starts and ends on the image)
// walk V in 64-bit fixed point, 32 bits of fraction. V's fraction is a multiple
// of 1/2D, so a value kept less than 1/2D above the exact one floors the same.
// The start carries a bias between 1/8D and 1/4D; the slope is rounded to
// nearest, so the start and the steps are off by at most 1 + steps / 2 units of
// 2^-32, far inside that margin. Each pixel then depends only on its own step:
// no branch, no chain but one add. Longer lines, which only far-outside ends
// give, walk the classic integer error term.

namespace {

constexpr std::ptrdiff_t kRow = kGraphicsWidth;

// Ends within this range keep every product in 64 bits; beyond it the set-up
// arithmetic runs in 128 bits (only far-outside lines, which are rare).
constexpr long long kNarrowLimit = 1LL << 29;

constexpr int kFractionBits = 32;
constexpr long long kFixedExtent = 4095;

template <class Wide>
struct LineGeometry {
  long long major0, minor0;
  long long extent;                  // D >= 0
  long long minorDelta;              // M, |M| <= D
  long long majorLimit, minorLimit;  // largest coordinate on the image
  std::ptrdiff_t majorStride, minorStride;

  // floor(V(i)), and the remainder of (2iM + D) / 2D in [0, 2D).
  long long MinorAt(long long i, long long* remainder = nullptr) const {
    const Wide twoD = static_cast<Wide>(2) * extent;
    const Wide n = static_cast<Wide>(2) * i * minorDelta + extent;
    Wide q = n / twoD;
    Wide r = n - q * twoD;
    if (r < 0) {  // floor division
      --q;
      r += twoD;
    }
    if (remainder != nullptr) *remainder = static_cast<long long>(r);
    return minor0 + static_cast<long long>(q);
  }

  bool MinorOnImage(long long minor) const { return 0 <= minor && minor <= minorLimit; }

  // Narrows [first, last] to the steps whose minor coordinate is on the image.
  // MinorAt is monotonic, so the steps that are on it form one run.
  bool ClipMinor(long long& first, long long& last) const {
    const bool rising = minorDelta >= 0;
    // First step not short of the image: minor >= 0 when rising, <= limit when falling.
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
      if (reached(mid))
        hi = mid;
      else
        lo = mid + 1;
    }
    const long long start = lo;
    hi = last + 1;
    while (lo < hi) {
      const long long mid = lo + (hi - lo) / 2;
      if (passed(mid))
        hi = mid;
      else
        lo = mid + 1;
    }
    first = start;
    last = lo - 1;
    return first <= last;
  }
};

// Offsets of the rows: a lookup is cheaper than multiplying by the row length.
constexpr auto kRowOffsets = [] {
  std::array<int32_t, kGraphicsHeight> rows{};
  for (int y = 0; y < kGraphicsHeight; ++y) rows[y] = y * kGraphicsWidth;
  return rows;
}();

// One pixel per column or per row: a shift and an add, plus a lookup across
// rows. `pixels` points at the first step's major coordinate with minor 0.
template <bool kAcrossColumns>
void FixedPointSteps(uint8_t* pixels, uint64_t value, uint64_t step, long long count,
                     uint8_t colour) {
  std::ptrdiff_t major = 0;
  auto plot = [&] {
    const auto minor = static_cast<uint32_t>(value >> kFractionBits);
    if constexpr (kAcrossColumns) {
      pixels[major + kRowOffsets[minor]] = colour;
      ++major;
    } else {
      pixels[major + minor] = colour;
      major += kRow;
    }
    value += step;
  };
  for (; count >= 4; count -= 4) {
    plot();
    plot();
    plot();
    plot();
  }
  for (; count > 0; --count) plot();
}

template <class Wide>
void FixedPointWalk(uint8_t* pixels, const LineGeometry<Wide>& g, long long first, long long last,
                    uint8_t colour) {
  const long long twoD = 2 * g.extent;
  // At the first end V is minor0 + 1/2 exactly; elsewhere it takes a division.
  long long minor = g.minor0;
  uint64_t fraction = 1ULL << (kFractionBits - 1);
  if (first != 0) {
    long long remainder;
    minor = g.MinorAt(first, &remainder);
    fraction = static_cast<uint64_t>((remainder << kFractionBits) / twoD);
  }
  const uint64_t bias =
      1ULL << (kFractionBits - 2 - std::bit_width(static_cast<uint64_t>(g.extent)));
  const uint64_t value = (static_cast<uint64_t>(minor) << kFractionBits) + fraction + bias;
  // The slope M / D in the same units, rounded to nearest (M may be negative).
  const long long slopeNumerator = g.minorDelta * (2LL << kFractionBits) + g.extent;
  const long long slope =
      slopeNumerator >= 0 ? slopeNumerator / twoD : -((twoD - 1 - slopeNumerator) / twoD);
  const auto step = static_cast<uint64_t>(slope);
  uint8_t* start = pixels + (g.major0 + first) * g.majorStride;
  const long long count = last - first + 1;
  if (g.majorStride == 1) {
    FixedPointSteps<true>(start, value, step, count, colour);
  } else {
    FixedPointSteps<false>(start, value, step, count, colour);
  }
}

// The classic walk: an error term e in [-2D, 0) gains 2|M| a step; when it
// reaches 0 the minor coordinate moves one and e drops by 2D.
template <class Wide>
void ErrorTermWalk(uint8_t* pixels, const LineGeometry<Wide>& g, long long first, long long last,
                   uint8_t colour) {
  const long long rise = 2 * std::llabs(g.minorDelta);
  const long long fall = 2 * g.extent;
  const std::ptrdiff_t minorStep = g.minorDelta >= 0 ? g.minorStride : -g.minorStride;
  long long remainder;
  const long long minor = g.MinorAt(first, &remainder);
  long long error = g.minorDelta >= 0 ? remainder - fall : -remainder - 1;
  std::ptrdiff_t offset = (g.major0 + first) * g.majorStride + minor * g.minorStride;
  for (long long i = first; i <= last; ++i) {
    pixels[offset] = colour;
    error += rise;
    const long long moves = -static_cast<long long>(error >= 0);  // all ones or none
    offset += g.majorStride + (minorStep & moves);
    error -= fall & moves;
  }
}

template <class Wide>
void DrawOrderedLine(PixelImage& image, const LineGeometry<Wide>& g, uint8_t colour) {
  long long first = std::max(0LL, -g.major0);
  long long last = std::min(g.extent, g.majorLimit - g.major0);
  if (first > last) return;
  const bool endsOnImage = g.MinorOnImage(g.minor0) && g.MinorOnImage(g.minor0 + g.minorDelta);
  if (!(first == 0 && last == g.extent && endsOnImage) && !g.ClipMinor(first, last)) return;
  if (g.extent <= kFixedExtent) {
    FixedPointWalk(&image.pixels[0][0], g, first, last, colour);
  } else {
    ErrorTermWalk(&image.pixels[0][0], g, first, last, colour);
  }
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
  const bool narrow =
      std::max({std::llabs(x1), std::llabs(y1), std::llabs(x2), std::llabs(y2)}) < kNarrowLimit;
  if (narrow) {
    DrawLineIn<long long>(image, x1, y1, x2, y2, colour);
  } else {
    DrawLineIn<__int128>(image, x1, y1, x2, y2, colour);
  }
}
