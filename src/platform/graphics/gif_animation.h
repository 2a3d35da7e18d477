#pragma once
// A looping animated GIF of 640 x 480 pictures, made in memory with giflib:
// one global palette of the 16 standard colours (vga_palette.h), so every
// pixel keeps its colour exactly. The first frame is stored whole; each later
// one only as the rectangle in which it differs from the frame before, its
// unchanged pixels there transparent, drawn over what stays on the screen.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/pixel_image.h"

struct GifFileType;

class GifAnimation {
 public:
  GifAnimation();
  ~GifAnimation();
  GifAnimation(const GifAnimation&) = delete;
  GifAnimation& operator=(const GifAnimation&) = delete;

  // `image` (colour numbers 0..15) shown for `delayCs` hundredths of a second.
  // False once giflib has failed (or memory ran out); the frames after that
  // are dropped, and Finish makes nothing.
  [[nodiscard]] bool AddFrame(const PixelImage& image, int delayCs);
  // The whole file; none when giflib failed on the way.
  [[nodiscard]] std::optional<std::string> Finish();

 private:
  struct Rectangle {
    int left, top, width, height;
  };
  Rectangle ChangedPart(const PixelImage& image) const;
  bool PutFrame(const PixelImage& image, const Rectangle& part, int delayCs);

  GifFileType* gif_ = nullptr;
  std::string bytes_;
  bool failed_ = false;
  bool first_ = true;
  std::unique_ptr<PixelImage> previous_;
  std::unique_ptr<uint8_t[]> row_;
};
