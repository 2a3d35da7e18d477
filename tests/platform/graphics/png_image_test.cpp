// PNG files: what is written reads back, and what is not such a picture is refused.
#include "platform/graphics/png_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "graphics_fixture.h"
#include "platform/console/vga_palette.h"

namespace {

// A PNG put together byte by byte: 8-bit RGB, the image data in stored
// (uncompressed) deflate blocks, so the test needs no compressor.
class HandMadePng {
 public:
  // Starts with each pixel black: three zero bytes per pixel, one vector per row.
  HandMadePng(int width, int height) : width_(width), height_(height), rows_(height) {
    for (auto& row : rows_) row.assign(3 * static_cast<std::size_t>(width), 0);
  }
  // Does no range check; x and y must lie within the size given to the constructor.
  void Set(int x, int y, Rgb c) {
    uint8_t* p = &rows_[y][3 * static_cast<std::size_t>(x)];
    p[0] = c.red;
    p[1] = c.green;
    p[2] = c.blue;
  }
  // Puts the chunks in the order PNG demands: signature, IHDR, IDAT, IEND. The rows are first
  // joined into one run of bytes, each led by its filter byte, because the block lengths and the
  // checksum apply to that run and not to single rows.
  std::string Bytes() const {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    Put32(header, static_cast<uint32_t>(width_));
    Put32(header, static_cast<uint32_t>(height_));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // depth 8, RGB
    Chunk(png, "IHDR", header);
    std::string raw;
    for (const auto& row : rows_) {
      raw += '\0';  // no filter
      raw.append(row.begin(), row.end());
    }
    std::string zlib("\x78\x01", 2);
    // A stored block has a 16-bit length, so it takes at most 65535 bytes. A 640 x 480 picture has
    // 480 * (1 + 1920) = 922080 bytes and needs 15 blocks, the last with 4590.
    for (std::size_t at = 0; at < raw.size(); at += 65535) {
      const std::size_t length = std::min<std::size_t>(65535, raw.size() - at);
      // The lowest bit marks the last block; the zero bits above it select the stored type.
      zlib += static_cast<char>(at + length >= raw.size() ? 1 : 0);
      // The length goes low byte first and is followed by its complement, which a decoder compares
      // with it. The PNG fields written by Put32 go high byte first.
      zlib += static_cast<char>(length & 0xFF);
      zlib += static_cast<char>(length >> 8);
      zlib += static_cast<char>(~length & 0xFF);
      zlib += static_cast<char>((~length >> 8) & 0xFF);
      zlib.append(raw, at, length);
    }
    // Adler-32, which ends a zlib stream. It covers the bytes before packing, so it runs over raw
    // and not over the block headers.
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
      a = (a + c) % 65521;
      b = (b + a) % 65521;
    }
    Put32(zlib, b << 16 | a);
    Chunk(png, "IDAT", zlib);
    Chunk(png, "IEND", "");
    return png;
  }

 private:
  static void Put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
  }
  static uint32_t Crc(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFF;
    for (unsigned char c : bytes) {
      crc ^= c;
      // 0 - (crc & 1) is all ones when the lowest bit is set and 0 otherwise, so the polynomial is
      // applied only for a set bit, without a branch.
      for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
  }
  // The length counts the data alone, but the CRC covers the type as well.
  static void Chunk(std::string& png, const char* type, const std::string& data) {
    Put32(png, static_cast<uint32_t>(data.size()));
    const std::string body = type + data;
    png += body;
    Put32(png, Crc(body));
  }

  int width_, height_;
  std::vector<std::vector<uint8_t>> rows_;
};

// Blocks of 40 x 30 pixels, 16 across and 16 down. Each row of blocks holds all 16 colours,
// shifted by 3 from the row above, so exchanged rows or columns would show: (80, 60) gets 2 + 2 *
// 3 = 8.
void PaintAllColours(PixelImage& image) {
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x)
      image.pixels[y][x] = static_cast<uint8_t>((x / 40 + y / 30 * 3) % 16);
}

TEST(PngImage, WrittenPictureReadsBack) {
  auto image = BlankImage();
  PaintAllColours(*image);
  const std::string png = EncodePng(*image).value();
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  auto back = BlankImage();
  ASSERT_TRUE(DecodePng(png, *back));
  EXPECT_EQ(std::memcmp(image.get(), back.get(), sizeof(PixelImage)), 0);
}

TEST(PngImage, RgbPictureOfTheStandardColoursReads) {
  HandMadePng png(kGraphicsWidth, kGraphicsHeight);
  // Colour number i goes to column i, so the decoder has to find each number again from its RGB
  // value alone.
  for (int i = 0; i < 16; ++i) png.Set(i, 0, kVgaRgb[i]);
  auto back = BlankImage();
  ASSERT_TRUE(DecodePng(png.Bytes(), *back));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(back->pixels[0][i], i);
  EXPECT_EQ(back->pixels[479][639], 0);
}

TEST(PngImage, WhatIsNotSuchAPictureIsRefused) {
  auto out = BlankImage();
  HandMadePng offPalette(kGraphicsWidth, kGraphicsHeight);
  offPalette.Set(320, 240, Rgb{0xAA, 0x55, 0x01});  // one step from brown
  HandMadePng small(2, 2);
  auto image = BlankImage();
  PaintAllColours(*image);
  const std::string good = EncodePng(*image).value();
  std::string damaged = good;
  damaged[40] = static_cast<char>(damaged[40] ^ 0x10);  // inside the palette: its check fails
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"not a PNG", "GIF89a and then some bytes"},
      {"a colour not in the palette", offPalette.Bytes()},
      {"another size", small.Bytes()},
      {"cut short", good.substr(0, good.size() / 2)},
      {"damaged", damaged},
  };
  for (const Case& c : cases) EXPECT_FALSE(DecodePng(c.bytes, *out)) << c.name;
}

}  // namespace
