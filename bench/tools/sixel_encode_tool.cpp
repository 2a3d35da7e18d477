// Our sixel encoder as a whole process, to time side by side with other
// command-line encoders on the same file:
//   sixel_encode_tool PICTURE.png > PICTURE.six
// reads a 640 x 480 PNG whose colours are the 16 VGA colours and writes its sixel.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/graphics/png_image.h"
#include "platform/terminal/device/tty_io.h"
#include "platform/terminal/pictures/picture_scaling.h"
#include "platform/terminal/pictures/sixel_encoder.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PICTURE.png\n", argv[0]);
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  const auto image = std::make_unique<PixelImage>();
  if (!DecodePng(bytes.str(), *image)) {
    std::fprintf(stderr, "%s: not a 640 x 480 picture in the 16 colours\n", argv[1]);
    return 1;
  }
  ScaledImage scaled;
  ScalePicture(*image, kGraphicsWidth, kGraphicsHeight, ScalePriority::kLinesFirst, scaled);
  std::string out;
  EncodeSixel(scaled, out);
  return WriteAll(STDOUT_FILENO, out.data(), out.size()) ? 0 : 1;
}
