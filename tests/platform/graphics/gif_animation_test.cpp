// The animation as giflib reads it back: GIF89a, frame delays in whole
// hundredths held to what the file's 16-bit field can say; and one given up
// half-made frees what it held.
#include "platform/graphics/gif_animation.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Source {
  const std::string* bytes;
  std::size_t at;
};

int ReadFromMemory(GifFileType* gif, GifByteType* into, int length) {
  auto* source = static_cast<Source*>(gif->UserData);
  const std::size_t left = source->bytes->size() - source->at;
  const std::size_t taken = std::min(left, static_cast<std::size_t>(length));
  std::memcpy(into, source->bytes->data() + source->at, taken);
  source->at += taken;
  return static_cast<int>(taken);
}

// The delay of every frame, in order; empty when giflib cannot read the file.
std::vector<int> DelaysOf(const std::string& bytes) {
  Source source{&bytes, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&source, ReadFromMemory, &error);
  std::vector<int> delays;
  if (gif == nullptr) return delays;
  if (DGifSlurp(gif) == GIF_OK) {
    for (int k = 0; k < gif->ImageCount; ++k) {
      GraphicsControlBlock control{};
      DGifSavedExtensionToGCB(gif, k, &control);
      delays.push_back(control.DelayTime);
    }
  }
  DGifCloseFile(gif, &error);
  return delays;
}

TEST(GifAnimation, DelaysAreHeldToWhatTheFileCanSay) {
  const auto image = std::make_unique<PixelImage>();
  GifAnimation animation;
  for (const int delay : {0, 7, 65535, 65536, 100000, -1, -20000}) {
    image->pixels[0][0] = static_cast<uint8_t>(image->pixels[0][0] ^ 1);  // a frame that changes
    ASSERT_TRUE(animation.AddFrame(*image, delay)) << delay;
  }
  const std::optional<std::string> bytes = animation.Finish();
  ASSERT_TRUE(bytes);
  EXPECT_TRUE(bytes->starts_with("GIF89a"));
  EXPECT_EQ(DelaysOf(*bytes), (std::vector<int>{0, 7, 65535, 65535, 65535, 0, 0}));
}

// One given up before it is finished frees what giflib holds: the leak
// checker at the end of the tests would name it.
TEST(GifAnimation, AnUnfinishedAnimationLeavesNothingBehind) {
  const auto image = std::make_unique<PixelImage>();
  GifAnimation unfinished;
  EXPECT_TRUE(unfinished.AddFrame(*image, 10));
}

}  // namespace
