#include "support/golden_picture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/graphics/png_image.h"

namespace {

// Gives an empty string for a file that cannot be opened, which leaves a missing golden for
// DecodePng to refuse.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream buffer;
  buffer << file.rdbuf();
  return buffer.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  // Names may contain folders, and ofstream does not create them.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

::testing::AssertionResult MatchesGoldenPicture(const PixelImage& image, const std::string& name) {
  const std::string path = std::string(GOLDEN_DIR) + "/" + name + ".png";
  const char* update = std::getenv("GRAPHROUTE_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    WriteFile(path, EncodePng(image).value());
    return ::testing::AssertionSuccess() << "wrote " << path;
  }
  const auto golden = std::make_unique<PixelImage>();
  if (!DecodePng(ReadFile(path), *golden))
    return ::testing::AssertionFailure()
           << "no golden picture " << path << " (GRAPHROUTE_UPDATE_GOLDEN=1 writes it)";
  int differing = 0;
  std::ostringstream first;
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x)
      if (golden->pixels[y][x] != image.pixels[y][x] && ++differing <= 8)
        first << " (" << x << "," << y << ") " << int{golden->pixels[y][x]} << "->"
              << int{image.pixels[y][x]};
  if (differing == 0) return ::testing::AssertionSuccess();
  const std::string actualPath = "actual-pictures/" + name + ".png";
  WriteFile(actualPath, EncodePng(image).value());
  return ::testing::AssertionFailure()
         << differing << " pixels differ from " << path << ", first:" << first.str()
         << "; actual picture in " << std::filesystem::absolute(actualPath).string();
}
