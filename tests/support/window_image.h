#pragma once
// A window's pixels as xwd shows them and xwdtopnm writes them: binary PPM
// (P6, maxval 255), rows top to bottom.

#include <string>
#include <vector>

#include "platform/console/vga_palette.h"

struct WindowImage {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;  // row-major

  bool empty() const { return pixels.empty(); }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // Black outside the image.
  Rgb At(int x, int y) const {
    return Contains(x, y) ? pixels[static_cast<std::size_t>(y) * width + x] : Rgb{0, 0, 0};
  }
};

// An empty image when `bytes` is not a whole P6 picture of maxval 255.
WindowImage ParsePpm(const std::string& bytes);

// The P6 bytes of `image`, to keep a capture that failed a check.
std::string PpmBytes(const WindowImage& image);

// "#RRGGBB", for failure messages.
std::string HexColour(Rgb colour);
