// The kitty chunks parsed back: keys where the protocol wants them, chunk
// sizes within its limits, and the payload inflating to the picture's RGB.
#include "platform/terminal/pictures/kitty_encoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <string>
#include <vector>

#include "platform/console/vga_palette.h"
#include "platform/terminal/picture_fixtures.h"

namespace {

namespace pf = picture_fixtures;

// One escape sequence taken apart: the values are still text and the payload still base64.
struct Chunk {
  std::map<std::string, std::string> keys;
  std::string payload;
};

// Splits ESC _G keys ; payload ESC \ sequences; anything else is a fault.
std::vector<Chunk> ParseChunks(const std::string& out, std::string& faults) {
  std::vector<Chunk> chunks;
  std::size_t i = 0;
  while (i < out.size()) {
    if (out.compare(i, 3, "\x1b_G") != 0) {
      faults += "no APC G at byte " + std::to_string(i) + "\n";
      return chunks;
    }
    const std::size_t end = out.find("\x1b\\", i);
    const std::size_t semicolon = out.find(';', i);
    // A missing semicolon is npos, the largest value, so this one comparison catches both no
    // semicolon at all and one that belongs to a later chunk.
    if (end == std::string::npos || semicolon > end) {
      faults += "unterminated chunk at byte " + std::to_string(i) + "\n";
      return chunks;
    }
    Chunk chunk;
    const std::string keys = out.substr(i + 3, semicolon - i - 3);
    for (std::size_t k = 0; k < keys.size();) {
      // The last pair has no comma after it, so the end of the keys stands in. For "a=T,m=1" the
      // cuts fall at 3 and 7, and k becomes 4, then 8, which ends the loop.
      const std::size_t comma = std::min(keys.find(',', k), keys.size());
      const std::string pair = keys.substr(k, comma - k);
      const std::size_t equals = pair.find('=');
      // emplace keeps the first value of a repeated key and reports the second, so a duplicate
      // cannot slip by unnoticed.
      if (equals == std::string::npos)
        faults += "key without value: " + pair + "\n";
      else if (!chunk.keys.emplace(pair.substr(0, equals), pair.substr(equals + 1)).second)
        faults += "key twice: " + pair + "\n";
      k = comma + 1;
    }
    chunk.payload = out.substr(semicolon + 1, end - semicolon - 1);
    chunks.push_back(chunk);
    i = end + 2;
  }
  return chunks;
}

// Gathers six bits a character and gives out a byte whenever eight are waiting. "TW" is 19 and 22,
// making 1238 in 12 bits; shifted right by the 4 left over, that is 77, the letter M. Decoding
// stops at the first '=', and leftover bits are dropped.
std::vector<uint8_t> Base64Decode(const std::string& text, std::string& faults) {
  std::vector<uint8_t> bytes;
  uint32_t word = 0;
  int bits = 0;
  for (const char c : text) {
    int value = -1;
    if (c >= 'A' && c <= 'Z')
      value = c - 'A';
    else if (c >= 'a' && c <= 'z')
      value = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      value = c - '0' + 52;
    else if (c == '+')
      value = 62;
    else if (c == '/')
      value = 63;
    else if (c == '=')
      break;
    if (value < 0) {
      faults += "not base64: " + std::to_string(static_cast<unsigned char>(c)) + "\n";
      return bytes;
    }
    word = word << 6 | static_cast<uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      // Bits already given out stay in the upper part of the word; the cast to eight bits removes
      // them.
      bytes.push_back(static_cast<uint8_t>(word >> bits));
    }
  }
  return bytes;
}

// Palette indices become three bytes a pixel, in the order red, green, blue, matching the 24-bit
// format the first chunk announces.
std::vector<uint8_t> RgbOf(const ScaledImage& image) {
  std::vector<uint8_t> rgb;
  for (const uint8_t pixel : image.pixels) {
    rgb.push_back(kVgaRgb[pixel].red);
    rgb.push_back(kVgaRgb[pixel].green);
    rgb.push_back(kVgaRgb[pixel].blue);
  }
  return rgb;
}

// Checks one encoding of `image` throughout; returns the chunk count.
std::size_t CheckEncoding(const ScaledImage& image, uint32_t id, int columns, int rows) {
  std::string out;
  EncodeKitty(image, id, columns, rows, out);
  std::string faults;
  const std::vector<Chunk> chunks = ParseChunks(out, faults);
  EXPECT_EQ(faults, "");
  // The expectation above does not stop the function, so this guards the access to the first
  // chunk.
  if (chunks.empty()) {
    ADD_FAILURE() << "no chunks";
    return 0;
  }
  // The whole map is compared, so an extra key fails as surely as a missing one. A lone chunk
  // already says m=0, that nothing follows.
  const std::map<std::string, std::string> firstKeys = {
      {"a", "T"},
      {"f", "24"},
      {"o", "z"},
      {"s", std::to_string(image.width)},
      {"v", std::to_string(image.height)},
      {"i", std::to_string(id)},
      {"c", std::to_string(columns)},
      {"r", std::to_string(rows)},
      {"q", "2"},
      {"C", "1"},
      {"m", chunks.size() == 1 ? "0" : "1"},
  };
  EXPECT_EQ(chunks[0].keys, firstKeys);
  std::string payload;
  for (std::size_t k = 0; k < chunks.size(); ++k) {
    const bool last = k + 1 == chunks.size();
    if (k > 0) {
      const std::map<std::string, std::string> onlyMore = {{"m", last ? "0" : "1"}};
      EXPECT_EQ(chunks[k].keys, onlyMore) << "chunk " << k;
    }
    EXPECT_LE(chunks[k].payload.size(), 4096u) << "chunk " << k;
    EXPECT_FALSE(chunks[k].payload.empty()) << "chunk " << k;
    if (!last) {
      // Four base64 characters carry three whole bytes, so each chunk before the last must end on
      // a group boundary.
      EXPECT_EQ(chunks[k].payload.size() % 4, 0u) << "chunk " << k;
    }
    // The chunks are pieces of a single zlib stream, so they are joined before decoding.
    payload += chunks[k].payload;
  }
  const std::vector<uint8_t> packed = Base64Decode(payload, faults);
  EXPECT_EQ(faults, "");
  const std::vector<uint8_t> want = RgbOf(image);
  // The 16 spare bytes let a slightly too long result inflate and fail the comparison by its
  // length. uncompress takes the room in size and leaves the inflated length there.
  std::vector<uint8_t> rgb(want.size() + 16);
  uLongf size = static_cast<uLongf>(rgb.size());
  EXPECT_EQ(uncompress(rgb.data(), &size, packed.data(), static_cast<uLong>(packed.size())), Z_OK);
  rgb.resize(size);
  EXPECT_TRUE(rgb == want) << "inflated " << rgb.size() << " bytes, want " << want.size();
  return chunks.size();
}

TEST(EncodeKitty, SmallPictureIsOneChunk) {
  ScaledImage image;
  image.width = 5;
  image.height = 3;
  // Fifteen different palette indices, so pixels swapped or rows out of order change the expected
  // bytes.
  for (int i = 0; i < 15; ++i) image.pixels.push_back(static_cast<uint8_t>(i));
  EXPECT_EQ(CheckEncoding(image, 7, 1, 1), 1u);
}

TEST(EncodeKitty, FullPictureInChunks) {
  const pf::Picture picture = pf::CompleteGraph(60);
  ScaledImage image;
  ScalePicture(*picture.image, 640, 480, ScalePriority::kLinesFirst, image);
  // The id is above 2147483647, so printing it as a signed 32-bit number would fail. More than two
  // chunks means at least one middle chunk is checked, carrying m=1 alone.
  EXPECT_GT(CheckEncoding(image, 4000000000u, 64, 24), 2u);
}

TEST(EncodeKitty, EmptyImageGivesNothing) {
  std::string out;
  EncodeKitty(ScaledImage{}, 1, 64, 24, out);
  EXPECT_EQ(out, "");
}

// Uppercase I: the terminal frees the image's data, not just its placement.
TEST(KittyDelete, FreesTheData) {
  std::string out;
  KittyDelete(31, out);
  // Compared as a whole string: a delete command has no semicolon or payload, which ParseChunks
  // would report as a fault.
  EXPECT_EQ(out, "\x1b_Ga=d,d=I,i=31,q=2\x1b\\");
}

}  // namespace
