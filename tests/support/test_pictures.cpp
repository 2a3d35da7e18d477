#include "support/test_pictures.h"

#include <cstdlib>
#include <fstream>

#include "platform/graphics/png_image.h"

void SaveTestPicture(const PixelImage& image, const std::string& name) {
  const char* folder = std::getenv("GRAPHROUTE_SAVE_TEST_PICTURES");
  if (folder == nullptr || *folder == '\0') return;
  std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
      << EncodePng(image).value();
}
