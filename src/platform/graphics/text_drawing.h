#pragma once
// Text in the built-in font over the plain pixel buffer: `text` is UTF-8, each
// character an 8 x 8 cell, the cells side by side from (left, top); only ink
// pixels are set, clipped to the image. A character the font lacks shows as "?".

#include <cstdint>
#include <string_view>

#include "platform/graphics/pixel_image.h"

void DrawText(PixelImage& image, long long left, long long top, std::string_view text,
              uint8_t colour);
