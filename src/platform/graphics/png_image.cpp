#include "platform/graphics/png_image.h"

#include <libdeflate.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/console/vga_palette.h"

// libpng reports errors by longjmp to the set-up point; the functions that set
// it hold no objects with destructors and change no locals after it.

namespace {

constexpr std::size_t kRgbRowBytes = 3 * std::size_t{kGraphicsWidth};
constexpr std::size_t kPngRowBytes = 1 + kGraphicsWidth / 2;  // the filter byte, two pixels a byte
constexpr int kCompressionLevel = 6;

void IgnoreWarning(png_structp, png_const_charp) {}

// The caller says what failed, in its own words: libpng's own handler would
// print its message on standard error first.
[[noreturn]] void QuietError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

// No exception may unwind through libpng's frames: a failed append becomes
// libpng's own error, raised once the handler has ended.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  bool appended = false;
  try {
    out->append(reinterpret_cast<const char*>(data), length);
    appended = true;
  } catch (...) {
  }
  if (!appended) png_error(png, "out of memory");
}

void NoFlush(png_structp) {}

struct ReadSource {
  std::string_view bytes;
  std::size_t position;
};

void ReadBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* source = static_cast<ReadSource*>(png_get_io_ptr(png));
  if (source->bytes.size() - source->position < length) png_error(png, "file ends early");
  std::memcpy(data, source->bytes.data() + source->position, length);
  source->position += length;
}

// Two pixels a byte, the left one in the high half.
void PackRow(const uint8_t* pixels, uint8_t* packed) {
  for (std::size_t x = 0; x < kGraphicsWidth / 2; ++x)
    packed[x] = static_cast<uint8_t>((pixels[2 * x] & 0x0F) << 4 | (pixels[2 * x + 1] & 0x0F));
}

struct CompressorFree {
  void operator()(libdeflate_compressor* compressor) const {
    libdeflate_free_compressor(compressor);
  }
};

// The image data as the file holds it: a zlib stream of the rows, each after
// its filter byte. A picture of lines on a plain ground in 4-bit colour
// numbers: a filter only scatters the runs and the repeats of lines from row
// to row, so rows go unfiltered. Finding those repeats takes deflate's lazy
// search: run-length matching missed them (files up to 1.3 times the size),
// and zlib's level 6 search costs some 5 ms a picture, libdeflate's level 6
// about 1.4 ms, for files a little smaller still. None when memory runs out.
std::optional<std::string> ImageData(const PixelImage& image) {
  const std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(
      libdeflate_alloc_compressor(kCompressionLevel));
  if (compressor == nullptr) return std::nullopt;
  std::string rows(kPngRowBytes * kGraphicsHeight, '\0');
  for (std::size_t y = 0; y < kGraphicsHeight; ++y)
    PackRow(image.pixels[y], reinterpret_cast<uint8_t*>(&rows[y * kPngRowBytes + 1]));
  std::string data(libdeflate_zlib_compress_bound(compressor.get(), rows.size()), '\0');
  const std::size_t length = libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(),
                                                      data.data(), data.size());
  if (length == 0) return std::nullopt;
  data.resize(length);
  return data;
}

// libpng writes the signature, the header, the palette and each chunk with its
// check; the image data comes compressed already.
bool WriteImage(png_structp png, png_infop info, const std::string& data, std::string& out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  png_set_IHDR(png, info, kGraphicsWidth, kGraphicsHeight, 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = {kVgaRgb[i].red, kVgaRgb[i].green, kVgaRgb[i].blue};
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"),
                  reinterpret_cast<png_const_bytep>(data.data()), data.size());
  png_write_chunk(png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
  return true;
}

int ColourNumberOf(const uint8_t* rgb) {
  const Rgb colour{rgb[0], rgb[1], rgb[2]};
  const auto* found = std::find(std::begin(kVgaRgb), std::end(kVgaRgb), colour);
  return found == std::end(kVgaRgb) ? -1 : static_cast<int>(found - std::begin(kVgaRgb));
}

// Every colour type comes out as 8-bit RGB rows, then each pixel is matched.
bool ReadImage(png_structp png, png_infop info, ReadSource& source, uint8_t* row, PixelImage& out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &source, ReadBytes);
  png_read_info(png, info);
  if (png_get_image_width(png, info) != kGraphicsWidth ||
      png_get_image_height(png, info) != kGraphicsHeight ||
      png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
    return false;
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != kRgbRowBytes) return false;
  for (int y = 0; y < kGraphicsHeight; ++y) {
    png_read_row(png, row, nullptr);
    for (int x = 0; x < kGraphicsWidth; ++x) {
      const int colour = ColourNumberOf(row + 3 * static_cast<std::size_t>(x));
      if (colour < 0) return false;
      out.pixels[y][x] = static_cast<uint8_t>(colour);
    }
  }
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

std::optional<std::string> EncodePng(const PixelImage& image) {
  const std::optional<std::string> data = ImageData(image);
  if (!data) return std::nullopt;
  std::string out;
  out.reserve(data->size() + 256);
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, IgnoreWarning);
  if (png == nullptr) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  const bool written = info != nullptr && WriteImage(png, info, *data, out);
  png_destroy_write_struct(&png, &info);
  if (!written) return std::nullopt;
  return out;
}

bool DecodePng(std::string_view bytes, PixelImage& out) {
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0)
    return false;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, IgnoreWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  ReadSource source{bytes, 0};
  std::vector<uint8_t> row(kRgbRowBytes);
  const bool read = info != nullptr && ReadImage(png, info, source, row.data(), out);
  png_destroy_read_struct(&png, &info, nullptr);
  return read;
}
