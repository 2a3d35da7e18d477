// The sixel output decoded by an independent decoder (libsixel's sixel2png)
// must give back the picture pixel for pixel; its bytes must keep to the
// grammar terminals accept.
#include "platform/terminal/pictures/sixel_encoder.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/console/vga_palette.h"
#include "platform/terminal/picture_fixtures.h"
#include "support/scratch_files.h"

namespace {

namespace pf = picture_fixtures;

struct Decoded {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  std::string error;
};

// Writes `sixel` to a temporary file, has sixel2png turn it into a PNG and reads that back.
Decoded DecodeWithSixel2png(const std::string& sixel) {
  Decoded decoded;
  const ScratchFolder scratch("graphroute-sixel");
  const std::string sixelPath = scratch.Path() + "/picture.six";
  const std::string pngPath = scratch.Path() + "/picture.png";
  std::ofstream(sixelPath, std::ios::binary) << sixel;
  const std::string command = "sixel2png -i " + sixelPath + " -o " + pngPath + " 2>&1";
  const int status = std::system(command.c_str());
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (status != 0) {
    decoded.error = "sixel2png failed: " + std::to_string(status);
  } else if (!png_image_begin_read_from_file(&image, pngPath.c_str())) {
    decoded.error = std::string("cannot read the PNG: ") + image.message;
  } else {
    image.format = PNG_FORMAT_RGB;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    decoded.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr))
      decoded.error = std::string("cannot decode the PNG: ") + image.message;
  }
  png_image_free(&image);
  return decoded;
}

// The VGA colour within one step per channel of `rgb` (percent registers round), or -1.
int VgaNear(const uint8_t* rgb) {
  for (int colour = 0; colour < 16; ++colour) {
    const Rgb want = kVgaRgb[colour];
    if (std::abs(rgb[0] - want.red) <= 1 && std::abs(rgb[1] - want.green) <= 1 &&
        std::abs(rgb[2] - want.blue) <= 1)
      return colour;
  }
  return -1;
}

// Pixels where the decoded picture differs from `image`, the first few listed.
std::string DecodedDifferences(const ScaledImage& image, const Decoded& decoded) {
  if (!decoded.error.empty()) return decoded.error;
  // The decoder may keep the padding of the last band; the picture is the top `height` rows.
  if (decoded.width != image.width || decoded.height < image.height ||
      decoded.height > (image.height + 5) / 6 * 6)
    return "decoded size " + std::to_string(decoded.width) + "x" + std::to_string(decoded.height);
  std::string text;
  int wrong = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * image.width + x;
      const int got = VgaNear(&decoded.rgb[3 * (static_cast<std::size_t>(y) * decoded.width + x)]);
      if (got == image.pixels[at]) continue;
      if (wrong++ < 6)
        text += "(" + std::to_string(x) + "," + std::to_string(y) + "): want " +
                std::to_string(image.pixels[at]) + ", got " + std::to_string(got) + "\n";
    }
  }
  if (wrong > 0) text += std::to_string(wrong) + " pixels differ\n";
  return text;
}

int Percent(uint8_t value) {
  return (value * 100 + 127) / 255;
}

// Grammar faults, "" when clean: header, palette of the used colours only,
// selections of defined registers, runs of 4 up to the width, no empty sixels before a
// '$', '-' or the end, no empty pass, no '-' at the end, one band per six rows.
std::string GrammarFaults(const std::string& out, const ScaledImage& image) {
  std::string faults;
  auto fault = [&](std::size_t at, const std::string& what) {
    if (faults.size() < 600) faults += "byte " + std::to_string(at) + ": " + what + "\n";
  };
  const std::string header =
      "\x1bP9;1;0q\"1;1;" + std::to_string(image.width) + ";" + std::to_string(image.height);
  if (out.compare(0, header.size(), header) != 0) return "header " + out.substr(0, 40);
  if (out.size() < header.size() + 2 || out.compare(out.size() - 2, 2, "\x1b\\") != 0)
    return "no ESC \\ at the end";

  bool used[16] = {};
  for (const uint8_t pixel : image.pixels) used[pixel] = true;
  std::size_t i = header.size();
  auto number = [&] {
    int value = 0;
    const std::size_t start = i;
    while (i < out.size() && out[i] >= '0' && out[i] <= '9') value = value * 10 + (out[i++] - '0');
    if (i == start) fault(i, "number expected");
    return value;
  };
  // The palette: "#n;2;r;g;b" for exactly the colours used, in percent.
  bool defined[256] = {};
  bool colourDefined[16] = {};
  while (i + 1 < out.size() && out[i] == '#') {
    const std::size_t entry = i++;
    const int index = number();
    if (i >= out.size() || out[i] != ';') {  // a selection: the bands begin
      i = entry;
      break;
    }
    int values[4];
    for (int& value : values) {
      if (out[i] != ';') fault(i, "palette entry");
      ++i;
      value = number();
    }
    int colour = -1;
    for (int vga = 0; vga < 16; ++vga) {
      const Rgb rgb = kVgaRgb[vga];
      if (values[1] == Percent(rgb.red) && values[2] == Percent(rgb.green) &&
          values[3] == Percent(rgb.blue))
        colour = vga;
    }
    if (index < 0 || index > 255 || values[0] != 2 || colour < 0 || defined[index] ||
        colourDefined[colour]) {
      fault(entry, "palette entry");
      continue;
    }
    defined[index] = true;
    colourDefined[colour] = true;
  }
  for (int colour = 0; colour < 16; ++colour)
    if (colourDefined[colour] != used[colour])
      fault(i, "palette " + std::string(used[colour] ? "lacks " : "has unused ") +
                   std::to_string(colour));

  int bands = 1;
  char previous = '\0';
  const std::size_t end = out.size() - 2;
  while (i < end) {
    const char c = out[i];
    if (c == '#') {
      ++i;
      const int colour = number();
      if (colour < 0 || colour > 255 || !defined[colour]) fault(i, "undefined register");
      if (previous == '#') fault(i, "selection without a sixel");
      previous = '#';
      continue;
    }
    if (c == '$' || c == '-') {
      if (previous == '?') fault(i, "empty sixel before a return");
      if (previous == '$' || previous == '-') fault(i, "empty colour");
      if (c == '-') ++bands;
      previous = c;
      ++i;
      continue;
    }
    if (c == '!') {
      ++i;
      const int count = number();
      if (count < 4 || count > image.width) fault(i, "repeat count " + std::to_string(count));
      if (i >= end || out[i] < 63 || out[i] > 126) fault(i, "repeat without a sixel");
      previous = out[i++];
      continue;
    }
    if (c < 63 || c > 126) fault(i, "byte " + std::to_string(static_cast<unsigned char>(c)));
    previous = c;
    ++i;
  }
  if (previous == '-') fault(end, "'-' at the end");
  if (previous == '?') fault(end, "empty sixel at the end");
  if (bands != (image.height + 5) / 6) fault(end, std::to_string(bands) + " bands");
  return faults;
}

ScaledImage FromPicture(const PixelImage& picture, int width, int height) {
  ScaledImage scaled;
  ScalePicture(picture, width, height, ScalePriority::kLinesFirst, scaled);
  return scaled;
}

// 13 x 8: every colour, bands of 6 and of 2 rows, runs of 1 to 13 and a column
// with six colours in it.
ScaledImage SmallFixture() {
  ScaledImage image;
  image.width = 13;
  image.height = 8;
  image.pixels.assign(13 * 8, 3);
  for (int x = 0; x < 13; ++x) image.pixels[x] = static_cast<uint8_t>(x);  // row 0: 0..12
  for (int y = 1; y < 7; ++y) image.pixels[y * 13 + 5] = static_cast<uint8_t>(10 + y - 1);
  for (int x = 0; x < 13; ++x) image.pixels[7 * 13 + x] = x < 9 ? 4 : 15;  // the short band
  image.pixels[2 * 13 + 12] = 13;
  image.pixels[4 * 13 + 0] = 9;
  return image;
}

// Random pixels: up to 16 colours in a column of a band, so many passes; and
// stripes of one colour between others, which the first pass bridges or defers.
ScaledImage RandomFixture(unsigned seed, int colours) {
  std::mt19937 random(seed);
  ScaledImage image;
  image.width = 37;
  image.height = 20;
  for (int i = 0; i < 37 * 20; ++i)
    image.pixels.push_back(
        static_cast<uint8_t>(std::uniform_int_distribution<int>(0, colours - 1)(random)));
  return image;
}

ScaledImage StripesFixture() {
  ScaledImage image;
  image.width = 90;
  image.height = 12;
  image.pixels.assign(90 * 12, 4);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 90; ++x) {
      uint8_t& pixel = image.pixels[y * 90 + x];
      if (x < 10 || x >= 80) pixel = 3;
      if ((x >= 8 && x < 22) || (x >= 70 && x < 82)) pixel = 15;  // one colour only
      if (x == 8 || x == 21 || x == 70 || x == 81) pixel = y % 2 ? 15 : 4;
    }
  }
  return image;
}

TEST(EncodeSixel, SmallFixturesDecodeToTheirPixels) {
  struct Fixture {
    const char* name;
    ScaledImage image;
  };
  const Fixture fixtures[] = {
      {"every colour", SmallFixture()},
      {"random, 16 colours", RandomFixture(1, 16)},
      {"random, 3 colours", RandomFixture(2, 3)},
      {"stripes", StripesFixture()},
  };
  for (const Fixture& fixture : fixtures) {
    std::string out;
    EncodeSixel(fixture.image, out);
    EXPECT_EQ(GrammarFaults(out, fixture.image), "") << fixture.name;
    EXPECT_EQ(DecodedDifferences(fixture.image, DecodeWithSixel2png(out)), "") << fixture.name;
  }
}

// Lines and discs over the whole picture, at 1:1, reduced to a height that is
// not whole bands, and enlarged past the longest repeat; then the densest picture.
TEST(EncodeSixel, FullPicturesDecodeToTheirPixels) {
  const pf::Picture picture = pf::CompleteGraph(40);
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{640, 480}, Size{533, 400}, Size{1280, 960}}) {
    const ScaledImage image = FromPicture(*picture.image, size.width, size.height);
    std::string out;
    EncodeSixel(image, out);
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    EXPECT_EQ(GrammarFaults(out, image), "") << name;
    EXPECT_EQ(DecodedDifferences(image, DecodeWithSixel2png(out)), "") << name;
  }
  // The complete graph on 255 vertices: the interior all lines, discs round it.
  const pf::Picture complete = pf::CompleteGraph(255);
  const ScaledImage image = FromPicture(*complete.image, 640, 480);
  std::string out;
  EncodeSixel(image, out);
  EXPECT_EQ(GrammarFaults(out, image), "");
  EXPECT_EQ(DecodedDifferences(image, DecodeWithSixel2png(out)), "");
}

TEST(EncodeSixel, AppendsAndLeavesEmptyImagesOut) {
  std::string out = "before";
  EncodeSixel(ScaledImage{}, out);
  EXPECT_EQ(out, "before");
  ScaledImage one;
  one.width = 1;
  one.height = 1;
  one.pixels = {15};
  EncodeSixel(one, out);
  // White only: one register, one band, one sixel with its top bit.
  EXPECT_EQ(out, "before\x1bP9;1;0q\"1;1;1;1#0;2;100;100;100#0@\x1b\\");
}

}  // namespace
