#include "platform/graphics/gif_animation.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/console/vga_palette.h"

namespace {

constexpr int kColours = 16;
constexpr int kNoTransparency = NO_TRANSPARENT_COLOR;

// No exception may unwind through giflib's frames: a failed append is a
// short write, which giflib reports as its own write error.
int AppendBytes(GifFileType* gif, const GifByteType* data, int length) {
  try {
    static_cast<std::string*>(gif->UserData)
        ->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
  } catch (...) {
    return 0;
  }
  return length;
}

bool GifSucceeded(int result) {
  return result == GIF_OK;
}

// The application extension that makes browsers and viewers loop for ever.
bool PutLoopForever(GifFileType* gif) {
  static const GifByteType kName[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType kLoops[] = {1, 0, 0};  // sub-block 1: a loop count of 0, for ever
  return GifSucceeded(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE)) &&
         GifSucceeded(EGifPutExtensionBlock(gif, sizeof kName, kName)) &&
         GifSucceeded(EGifPutExtensionBlock(gif, sizeof kLoops, kLoops)) &&
         GifSucceeded(EGifPutExtensionTrailer(gif));
}

}  // namespace

GifAnimation::GifAnimation()
    : previous_(std::make_unique<PixelImage>()), row_(std::make_unique<uint8_t[]>(kGraphicsWidth)) {
  int error = 0;
  gif_ = EGifOpen(&bytes_, AppendBytes, &error);
  if (gif_ == nullptr) {
    failed_ = true;
    return;
  }
  EGifSetGifVersion(gif_, true);  // the delays and the transparency need GIF89a
  GifColorType colours[kColours];
  for (int i = 0; i < kColours; ++i)
    colours[i] = {kVgaRgb[i].red, kVgaRgb[i].green, kVgaRgb[i].blue};
  ColorMapObject* palette = GifMakeMapObject(kColours, colours);
  failed_ =
      palette == nullptr ||
      !GifSucceeded(EGifPutScreenDesc(gif_, kGraphicsWidth, kGraphicsHeight, 4, 0, palette)) ||
      !PutLoopForever(gif_);
  GifFreeMapObject(palette);
}

GifAnimation::~GifAnimation() {
  if (gif_ != nullptr) EGifCloseFile(gif_, nullptr);
}

// The smallest rectangle holding every pixel that differs from the frame
// before; a frame equal to it keeps one pixel, since a frame holds an image.
GifAnimation::Rectangle GifAnimation::ChangedPart(const PixelImage& image) const {
  if (first_) return {0, 0, kGraphicsWidth, kGraphicsHeight};
  int top = kGraphicsHeight, bottom = -1, left = kGraphicsWidth, right = -1;
  for (int y = 0; y < kGraphicsHeight; ++y) {
    const uint8_t* now = image.pixels[y];
    const uint8_t* before = previous_->pixels[y];
    // Past this check the row has a differing pixel, so the two unbounded scans below stop within
    // it.
    if (std::memcmp(now, before, kGraphicsWidth) == 0) continue;
    top = std::min(top, y);
    bottom = y;
    int x = 0;
    while (now[x] == before[x]) ++x;
    left = std::min(left, x);
    x = kGraphicsWidth - 1;
    while (now[x] == before[x]) --x;
    right = std::max(right, x);
  }
  if (bottom < 0) return {0, 0, 1, 1};
  // Changes at (10, 5) and (20, 7) alone give left 10, top 5, width 11, height 3.
  return {left, top, right - left + 1, bottom - top + 1};
}

bool GifAnimation::PutFrame(const PixelImage& image, const Rectangle& part, int delayCs) {
  // Transparent: a colour no changed pixel of the rectangle takes, so the
  // pixels left as they were need no colour of their own.
  bool used[kColours] = {};
  if (!first_)
    for (int y = part.top; y < part.top + part.height; ++y)
      for (int x = part.left; x < part.left + part.width; ++x)
        if (image.pixels[y][x] != previous_->pixels[y][x]) used[image.pixels[y][x] & 0x0F] = true;
  int transparent = kNoTransparency;
  if (!first_)
    for (int c = 0; c < kColours && transparent == kNoTransparency; ++c)
      if (!used[c]) transparent = c;

  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = std::clamp(delayCs, 0, 65535);
  control.TransparentColor = transparent;
  GifByteType extension[4];
  const std::size_t length = EGifGCBToExtension(&control, extension);
  if (!GifSucceeded(
          EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension)) ||
      !GifSucceeded(
          EGifPutImageDesc(gif_, part.left, part.top, part.width, part.height, false, nullptr)))
    return false;
  for (int y = part.top; y < part.top + part.height; ++y) {
    for (int x = 0; x < part.width; ++x) {
      const uint8_t now = image.pixels[y][part.left + x] & 0x0F;
      const bool kept =
          transparent != kNoTransparency && now == previous_->pixels[y][part.left + x];
      row_[x] = kept ? static_cast<uint8_t>(transparent) : now;
    }
    if (!GifSucceeded(EGifPutLine(gif_, row_.get(), part.width))) return false;
  }
  return true;
}

bool GifAnimation::AddFrame(const PixelImage& image, int delayCs) {
  if (failed_) return false;
  // previous_ and first_ change only after this line, since ChangedPart and PutFrame read both.
  failed_ = !PutFrame(image, ChangedPart(image), delayCs);
  std::memcpy(previous_.get(), &image, sizeof image);
  first_ = false;
  return !failed_;
}

std::optional<std::string> GifAnimation::Finish() {
  if (gif_ == nullptr) return std::nullopt;
  int error = 0;
  const bool closed =
      GifSucceeded(EGifCloseFile(gif_, &error));  // writes the trailer, frees the handle
  gif_ = nullptr;
  if (failed_ || !closed) return std::nullopt;
  return std::move(bytes_);
}
