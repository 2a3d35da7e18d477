/*
 * Builds the byte string that draws a graphics screen as a sixel image, and the one that clears
 * it. Show copies the image, hands it to the page, scales it to the current cell size and encodes
 * it, reusing its buffers from call to call.
 */
#include "platform/web/web_picture.h"

#include "platform/console/screen.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/terminal/output/render_sgr.h"
#include "platform/terminal/pictures/sixel_encoder.h"
#include "platform/web/page_bridge.h"

namespace {

// The whole terminal black around the picture, as a monitor's border is.
constexpr char kBlackClear[] = "\x1b[0;40m\x1b[H\x1b[2J";

}  // namespace

WebPicture::WebPicture() = default;

WebPicture::~WebPicture() = default;

std::string WebPicture::Show(const GraphicsScreen& graphics, bool overShown) {
  if (image_ == nullptr) image_ = std::make_unique<PixelImage>();
  graphics.ShownImage(*image_);
  PageKeepPicture(&image_->pixels[0][0]);
  std::string out = kHideCursor;
  // Skipped only when a picture is already up: a first frame with overShown set still clears the
  // text away.
  if (!(overShown && up_)) out += kBlackClear;
  const PicturePlacement place = PlacePicture(PictureKind::kSixel, kScreenColumns, kScreenRows,
                                              PageCellWidth(), PageCellHeight(), 0, 0);
  ScalePicture(*image_, place.width, place.height, ScalePriority::kLinesFirst, scaled_);
  AppendCursorPosition(out, place.column, place.row);
  EncodeSixel(scaled_, out);
  out += "\x1b[0m";
  AppendCursorPosition(out, 1, kScreenRows);  // the bottom row, which the image leaves free
  up_ = true;
  // Lets the caller compare revisions and skip drawing a picture that has not changed.
  shownRevision_ = graphics.Revision();
  return out;
}

std::string WebPicture::Erase() {
  up_ = false;
  return kClearAll;
}
