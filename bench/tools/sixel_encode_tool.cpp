// Our sixel encoder as a whole process, to time side by side with other
// command-line encoders on the same file:
//   sixel_encode_tool PICTURE.png > PICTURE.six
// reads a PNG whose colours are the 16 VGA colours and writes its sixel; and
//   sixel_encode_tool --write-png PATH [VERTICES]
// writes the complete graph's picture (255 vertices unless given) as a
// 16-colour palette PNG, the input for such a comparison.
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../../tests/platform/terminal/picture_fixtures.h"
#include "platform/console/vga_palette.h"
#include "platform/terminal/sixel_encoder.h"

namespace {

int WritePalettePng(const char* path, int vertexCount) {
  const picture_fixtures::Picture picture = picture_fixtures::CompleteGraph(vertexCount);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kGraphicsWidth;
  image.height = kGraphicsHeight;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 16;
  uint8_t colormap[16 * 3];
  for (int colour = 0; colour < 16; ++colour) {
    colormap[3 * colour] = kVgaRgb[colour].red;
    colormap[3 * colour + 1] = kVgaRgb[colour].green;
    colormap[3 * colour + 2] = kVgaRgb[colour].blue;
  }
  if (!png_image_write_to_file(&image, path, 0, picture.image->pixels, kGraphicsWidth, colormap)) {
    std::fprintf(stderr, "cannot write %s: %s\n", path, image.message);
    return 1;
  }
  return 0;
}

// The VGA colour of an RGB triple, or -1.
int VgaOf(const uint8_t* rgb) {
  for (int colour = 0; colour < 16; ++colour)
    if (kVgaRgb[colour] == Rgb{rgb[0], rgb[1], rgb[2]}) return colour;
  return -1;
}

int Encode(const char* path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) {
    std::fprintf(stderr, "cannot read %s: %s\n", path, image.message);
    return 1;
  }
  // As colour indexes: a palette file keeps its palette, so each pixel is one byte.
  image.format = PNG_FORMAT_RGB_COLORMAP;
  ScaledImage scaled;
  scaled.width = static_cast<int>(image.width);
  scaled.height = static_cast<int>(image.height);
  scaled.pixels.resize(PNG_IMAGE_SIZE(image));
  uint8_t colormap[256 * 3];
  if (!png_image_finish_read(&image, nullptr, scaled.pixels.data(), 0, colormap)) {
    std::fprintf(stderr, "cannot decode %s: %s\n", path, image.message);
    return 1;
  }
  int toVga[256];
  for (unsigned entry = 0; entry < image.colormap_entries; ++entry) {
    toVga[entry] = VgaOf(&colormap[3 * entry]);
    if (toVga[entry] < 0) {
      std::fprintf(stderr, "%s: colour %u is not one of the 16\n", path, entry);
      return 1;
    }
  }
  for (uint8_t& pixel : scaled.pixels) pixel = static_cast<uint8_t>(toVga[pixel]);

  std::string out;
  EncodeSixel(scaled, out);
  for (std::size_t written = 0; written < out.size();) {
    const ssize_t n = write(STDOUT_FILENO, out.data() + written, out.size() - written);
    if (n <= 0) return 1;
    written += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--write-png") == 0)
    return WritePalettePng(argv[2], argc >= 4 ? std::atoi(argv[3]) : 255);
  if (argc == 2) return Encode(argv[1]);
  std::fprintf(stderr, "usage: %s PICTURE.png | --write-png PATH [VERTICES]\n", argv[0]);
  return 2;
}
