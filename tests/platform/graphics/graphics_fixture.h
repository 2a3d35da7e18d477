#pragma once
// A started graphics screen over a scripted console, and small readers of its
// pixels for assertions.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "dialogue/platform_wording.h"
#include "platform/console/scripted_keyboard.h"
#include "platform/console/text_console.h"
#include "platform/graphics/graphics_screen.h"

using PixelSet = std::vector<std::pair<int, int>>;  // (x, y), sorted

// Every pixel of `image` whose colour is not 0, in (x, y) order.
inline PixelSet InkedPixels(const PixelImage& image) {
  PixelSet set;
  for (int x = 0; x < kGraphicsWidth; ++x)
    for (int y = 0; y < kGraphicsHeight; ++y)
      if (image.pixels[y][x] != 0) set.emplace_back(x, y);
  return set;
}

struct InkBox {
  int left = kGraphicsWidth, top = kGraphicsHeight, right = -1, bottom = -1;
};

inline InkBox InkBounds(const PixelImage& image) {
  InkBox box;
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x)
      if (image.pixels[y][x] != 0) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
  return box;
}

class GraphicsTest : public ::testing::Test {
 protected:
  GraphicsTest() { graphics.Start(""); }

  ScriptedKeyboard keyboard;
  TextConsole console{keyboard};
  GraphicsScreen graphics{console, RussianPlatformWords()};
  const PixelImage& pixels() const { return graphics.Pixels(); }
  uint8_t At(int x, int y) const { return graphics.Pixels().pixels[y][x]; }
};

// Images are too large for the stack of a test under the sanitizers' budgets.
inline std::unique_ptr<PixelImage> BlankImage() {
  return std::make_unique<PixelImage>();
}
