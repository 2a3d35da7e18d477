#pragma once
// Pictures for the encoder tests and benchmarks, drawn straight into a
// PixelImage with a few small integer routines: cyan ground, red lines, white
// discs, red digit marks in a 3 x 5 font, and the texts kept beside them.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/graphics/pixel_image.h"

namespace picture_fixtures {

inline constexpr uint8_t kCyan = 3;
inline constexpr uint8_t kRed = 4;
inline constexpr uint8_t kWhite = 15;

inline void Fill(PixelImage& image, uint8_t colour) {
  std::memset(image.pixels, colour, sizeof image.pixels);
}

inline void Plot(PixelImage& image, int x, int y, uint8_t colour) {
  if (x >= 0 && x < kGraphicsWidth && y >= 0 && y < kGraphicsHeight) image.pixels[y][x] = colour;
}

// Bresenham, both ends included.
inline void Line(PixelImage& image, int x1, int y1, int x2, int y2, uint8_t colour) {
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    Plot(image, x1, y1, colour);
    if (x1 == x2 && y1 == y2) return;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

inline void Disc(PixelImage& image, int cx, int cy, int radius, uint8_t colour) {
  for (int y = -radius; y <= radius; ++y)
    for (int x = -radius; x <= radius; ++x)
      if (x * x + y * y <= radius * radius) Plot(image, cx + x, cy + y, colour);
}

inline void Rectangle(PixelImage& image, int x1, int y1, int x2, int y2, uint8_t colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) Plot(image, x, y, colour);
}

// Digits in a 3 x 5 font, one row of three bits per line, leftmost bit high.
inline constexpr uint8_t kDigitRows[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// `digits` centred on (cx, cy), 4 pixels a digit; returns the text record of it.
inline PictureText Mark(PixelImage& image, int cx, int cy, const char* digits, uint8_t colour) {
  PictureText text{};
  text.x = static_cast<int16_t>(cx);
  text.y = static_cast<int16_t>(cy);
  text.colour = colour;
  const int length = static_cast<int>(std::strlen(digits));
  text.length = static_cast<uint8_t>(length);
  std::copy_n(digits, std::min(length, kPictureTextLength), text.text);
  const int left = cx - 2 * length;
  for (int i = 0; i < length; ++i)
    for (int row = 0; row < 5; ++row)
      for (int bit = 0; bit < 3; ++bit)
        if (kDigitRows[digits[i] - '0'][row] >> (2 - bit) & 1)
          Plot(image, left + 4 * i + bit, cy - 2 + row, colour);
  return text;
}

struct Picture {
  std::unique_ptr<PixelImage> image = std::make_unique<PixelImage>();
  std::vector<PictureText> texts;
};

// The complete graph on `vertexCount` vertices as the program lays it out:
// vertices on an ellipse round the centre, every pair joined by a red line,
// then a white disc of radius 10 and the red number on each vertex.
inline Picture CompleteGraph(int vertexCount) {
  Picture picture;
  PixelImage& image = *picture.image;
  Fill(image, kCyan);
  std::vector<int> xs(vertexCount), ys(vertexCount);
  for (int i = 0; i < vertexCount; ++i) {
    const double angle = 2 * std::numbers::pi * i / vertexCount;
    xs[i] = static_cast<int>(std::lround(319 + 306.6 * std::cos(angle)));
    ys[i] = static_cast<int>(std::lround(239 - 219 * std::sin(angle)));
  }
  for (int i = 0; i < vertexCount; ++i)
    for (int j = i + 1; j < vertexCount; ++j) Line(image, xs[i], ys[i], xs[j], ys[j], kRed);
  for (int i = 0; i < vertexCount; ++i) {
    Disc(image, xs[i], ys[i], 10, kWhite);
    char digits[12];
    std::snprintf(digits, sizeof digits, "%d", i + 1);
    picture.texts.push_back(Mark(image, xs[i], ys[i], digits, kRed));
  }
  return picture;
}

}  // namespace picture_fixtures
