#include "platform/terminal/pictures/kitty_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "platform/console/vga_palette.h"

namespace {

constexpr std::size_t kChunkBytes = 4096;  // base64 characters per chunk, a multiple of 4
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The fastest level: on the complete graph's picture it gives 16.8 KB in
// 2.6 ms, the default level 8.9 KB in 8.3 ms; the bytes are few either way,
// and a redraw should not wait.
constexpr int kCompressionLevel = 1;

void AppendBase64(std::string& out, const uint8_t* data, std::size_t size) {
  std::size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    const uint32_t word = uint32_t{data[i]} << 16 | uint32_t{data[i + 1]} << 8 | data[i + 2];
    out += kBase64[word >> 18];
    out += kBase64[word >> 12 & 63];
    out += kBase64[word >> 6 & 63];
    out += kBase64[word & 63];
  }
  if (i < size) {
    const bool two = i + 1 < size;
    const uint32_t word = uint32_t{data[i]} << 16 | (two ? uint32_t{data[i + 1]} << 8 : 0u);
    out += kBase64[word >> 18];
    out += kBase64[word >> 12 & 63];
    out += two ? kBase64[word >> 6 & 63] : '=';
    out += '=';
  }
}

void AppendKey(std::string& out, const char* key, uint32_t value) {
  out += key;
  char digits[10];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace

void EncodeKitty(const ScaledImage& image, uint32_t imageId, int columns, int rows,
                 std::string& out) {
  if (image.width <= 0 || image.height <= 0) return;
  const std::size_t pixelCount = static_cast<std::size_t>(image.width) * image.height;
  std::vector<uint8_t> rgb(pixelCount * 3);
  for (std::size_t i = 0; i < pixelCount; ++i) {
    const Rgb colour = kVgaRgb[image.pixels[i] & 15];
    rgb[3 * i] = colour.red;
    rgb[3 * i + 1] = colour.green;
    rgb[3 * i + 2] = colour.blue;
  }
  uLongf packedSize = compressBound(static_cast<uLong>(rgb.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, rgb.data(), static_cast<uLong>(rgb.size()),
                kCompressionLevel) != Z_OK)
    return;

  // Three packed bytes make four characters, so a chunk of 4096 takes 3072.
  constexpr std::size_t kPackedPerChunk = kChunkBytes / 4 * 3;
  const std::size_t chunkCount = (packedSize + kPackedPerChunk - 1) / kPackedPerChunk;
  out.reserve(out.size() + chunkCount * (kChunkBytes + 16) + 96);
  for (std::size_t chunk = 0; chunk < chunkCount; ++chunk) {
    const bool last = chunk + 1 == chunkCount;
    out += "\x1b_G";
    if (chunk == 0) {
      AppendKey(out, "a=T,f=24,o=z,s=", static_cast<uint32_t>(image.width));
      AppendKey(out, ",v=", static_cast<uint32_t>(image.height));
      AppendKey(out, ",i=", imageId);
      // Cells to cover: kitty scales the image to fill them exactly, so they
      // are left out (0) where the image must show at its own pixel size.
      if (columns > 0) AppendKey(out, ",c=", static_cast<uint32_t>(columns));
      if (rows > 0) AppendKey(out, ",r=", static_cast<uint32_t>(rows));
      out += ",q=2,C=1,";
    }
    out += last ? "m=0;" : "m=1;";
    const std::size_t begin = chunk * kPackedPerChunk;
    AppendBase64(out, packed.data() + begin,
                 std::min<std::size_t>(kPackedPerChunk, packedSize - begin));
    out += "\x1b\\";
  }
}

void KittyDelete(uint32_t imageId, std::string& out) {
  out += "\x1b_Ga=d,d=I";
  AppendKey(out, ",i=", imageId);
  out += ",q=2\x1b\\";
}
