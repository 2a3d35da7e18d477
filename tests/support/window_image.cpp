/*
 * Converts between binary PPM bytes and a pixel image, and spells colours for messages. Parsing
 * moves one offset through the header numbers into the pixel bytes; a failed check gives an empty
 * image.
 */
#include "support/window_image.h"

#include <cctype>
#include <cstdio>

namespace {

// The next header number after blanks and comments; -1 when there is none.
long HeaderNumber(const std::string& bytes, std::size_t& at) {
  for (;;) {
    while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
    if (at >= bytes.size() || bytes[at] != '#') break;
    while (at < bytes.size() && bytes[at] != '\n') ++at;
  }
  long value = -1;
  while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at]))) {
    // -1 means no digit yet, so "24" takes value from -1 to 2 to 24.
    value = (value < 0 ? 0 : value * 10) + (bytes[at++] - '0');
    // Stops a long digit run overflowing, and keeps count * 3 in ParsePpm within 64 bits.
    if (value > 1'000'000) return -1;
  }
  return value;
}

}  // namespace

WindowImage ParsePpm(const std::string& bytes) {
  if (bytes.compare(0, 2, "P6") != 0) return {};
  std::size_t at = 2;
  const long width = HeaderNumber(bytes, at);
  const long height = HeaderNumber(bytes, at);
  const long maxval = HeaderNumber(bytes, at);
  // With at below the size here, the subtraction after ++at cannot wrap.
  if (width <= 0 || height <= 0 || maxval != 255 || at >= bytes.size()) return {};
  ++at;  // the single blank that ends the header
  const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // A 2 x 2 picture needs 12 bytes; extra bytes after the pixels are ignored.
  if (bytes.size() - at < count * 3) return {};
  WindowImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.resize(count);
  for (std::size_t i = 0; i < count; ++i, at += 3) {
    image.pixels[i] = {static_cast<uint8_t>(bytes[at]), static_cast<uint8_t>(bytes[at + 1]),
                       static_cast<uint8_t>(bytes[at + 2])};
  }
  return image;
}

std::string PpmBytes(const WindowImage& image) {
  std::string out =
      "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
  for (const Rgb& pixel : image.pixels) {
    out += static_cast<char>(pixel.red);
    out += static_cast<char>(pixel.green);
    out += static_cast<char>(pixel.blue);
  }
  return out;
}

std::string HexColour(Rgb colour) {
  // Exactly '#', six hex digits and the ending null.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.red, colour.green, colour.blue);
  return text;
}
