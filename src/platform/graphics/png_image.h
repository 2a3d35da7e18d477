#pragma once
// The pixel image as a PNG file in memory: 640 x 480, a 4-bit palette of the
// 16 standard colours (vga_palette.h), pixel values the colour numbers. For
// people to look at pictures the tests draw, and for tests to read them back.

#include <optional>
#include <string>
#include <string_view>

#include "platform/graphics/pixel_image.h"

// The file's bytes; none when libpng failed (or memory ran out) on the way,
// which the caller must report: an empty file is no picture.
[[nodiscard]] std::optional<std::string> EncodePng(const PixelImage& image);

// Reads a 640 x 480 PNG, palette or RGB, whose every pixel is exactly one of
// the 16 standard colours, into colour numbers; false for anything else.
bool DecodePng(std::string_view bytes, PixelImage& out);
