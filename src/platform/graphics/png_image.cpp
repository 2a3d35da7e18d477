#include "platform/graphics/png_image.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>

#include "platform/console/vga_palette.h"

// libpng reports errors by longjmp to the set-up point; the functions that set
// it hold no objects with destructors and change no locals after it.

namespace {

constexpr std::size_t kRgbRowBytes = 3 * std::size_t{kGraphicsWidth};

void IgnoreWarning(png_structp, png_const_charp) {}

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

// A picture of lines on a plain ground in 4-bit colour numbers: a filter
// only scatters the runs and the repeats of lines from row to row that
// deflate finds, so rows go unfiltered. Deflate's level 6 search with
// zlib's 8-level hash (libpng's own default) finds those repeats, run-length
// matching does not: its files were up to 1.3 times the size. The search
// costs about 5 ms a picture.
bool WriteImage(png_structp png, png_infop info, const PixelImage& image, uint8_t* packed,
                std::string& out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 6);
  png_set_compression_mem_level(png, 8);
  png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
  png_set_IHDR(png, info, kGraphicsWidth, kGraphicsHeight, 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = {kVgaRgb[i].red, kVgaRgb[i].green, kVgaRgb[i].blue};
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  for (int y = 0; y < kGraphicsHeight; ++y) {
    PackRow(image.pixels[y], packed);
    png_write_row(png, packed);
  }
  png_write_end(png, info);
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
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
  if (png == nullptr) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  uint8_t packed[kGraphicsWidth / 2];
  const bool written = info != nullptr && WriteImage(png, info, image, packed, out);
  png_destroy_write_struct(&png, &info);
  if (!written) return std::nullopt;
  return out;
}

bool DecodePng(std::string_view bytes, PixelImage& out) {
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0)
    return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  ReadSource source{bytes, 0};
  std::vector<uint8_t> row(kRgbRowBytes);
  const bool read = info != nullptr && ReadImage(png, info, source, row.data(), out);
  png_destroy_read_struct(&png, &info, nullptr);
  return read;
}
