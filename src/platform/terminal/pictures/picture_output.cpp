#include "platform/terminal/pictures/picture_output.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console/outside_text.h"
#include "platform/console/text_fill.h"
#include "platform/files/earlier_temporaries.h"
#include "platform/files/numbered_names.h"
#include "platform/files/safe_file.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/graphics/png_image.h"
#include "platform/terminal/output/render_sgr.h"
#include "platform/terminal/output/text_columns.h"
#include "platform/terminal/pictures/cell_picture.h"
#include "platform/terminal/pictures/kitty_encoder.h"
#include "platform/terminal/pictures/picture_scaling.h"
#include "platform/terminal/pictures/sixel_encoder.h"

namespace {

constexpr int kBlack = 0;
// What a tty says when it does not know its pixels.
constexpr int kUnknownPixels = 65535;

// The whole terminal black around the picture, as a monitor's border is,
// whatever the terminal's own background: erasing takes the current
// background colour (every terminal that shows pictures erases so).
void AppendBlackClear(std::string& out, ColourMode colours) {
  out += "\x1b[0;";
  AppendColour(out, colours, kBlack, true);
  out += "m\x1b[H\x1b[2J";
}

// The smaller of two bounds, 0 meaning none.
int TighterBound(int a, int b) {
  if (a <= 0) return b;
  if (b <= 0) return a;
  return std::min(a, b);
}

// The tty's own pixel count, when it gives a real one.
int TtyPixels(int pixels) {
  return pixels > 0 && pixels < kUnknownPixels ? pixels : 0;
}

// Black rows under a sixel picture down to the bottom of the last cell row
// it reaches into. mlterm turns every cell a sixel touches into part of the
// image and shows the part of that row a later image leaves unpainted white,
// so a frame of the walk drawn over the one before would stand on a white
// band; painted black, the row is the letterbox around the picture.
void PadToWholeRows(ScaledImage& image, int height) {
  if (height <= image.height) return;
  image.pixels.resize(static_cast<std::size_t>(image.width) * height, kBlack);
  image.height = height;
}

// Why a file saved for the user, a picture or a graph, could not be written.
struct ErrorReason {
  int error;
  SaveFailure reason;  // cppcheck-suppress unusedStructMember ; read through find_if
};
constexpr ErrorReason kSaveFailures[] = {
    {ENOENT, SaveFailure::kNoSuchFolder},
    {ENOTDIR, SaveFailure::kNotAFolder},
    {EACCES, SaveFailure::kNoWriteRight},
    {EPERM, SaveFailure::kNoWriteRight},
    {EROFS, SaveFailure::kReadOnlyDisk},
    {ENOSPC, SaveFailure::kDiskFull},
    {EDQUOT, SaveFailure::kQuotaExceeded},
    {ELOOP, SaveFailure::kFileIsLink},
    {ENAMETOOLONG, SaveFailure::kNameTooLong},
    {EISDIR, SaveFailure::kFolderInPlace},
    {kFileIsDirectory, SaveFailure::kFolderInPlace},
    {kFileIsFifo, SaveFailure::kFifoInPlace},
    {kFileIsSocket, SaveFailure::kSocketInPlace},
    {kFileIsDevice, SaveFailure::kDeviceInPlace},
    {EINTR, SaveFailure::kWriteInterrupted},
};

std::string_view SaveFailureReason(const PlatformWords& words, int error) {
  const auto* found = std::find_if(std::begin(kSaveFailures), std::end(kSaveFailures),
                                   [error](const ErrorReason& f) { return f.error == error; });
  return words.Reason(found != std::end(kSaveFailures) ? found->reason : SaveFailure::kWriteFailed);
}

// `path` in at most `columns` characters: whole when it fits, else its start
// and its end around "...", the end (the file's own name) the longer part.
std::string ShortenedPath(const std::string& path, int columns) {
  constexpr std::string_view kCut = "...";
  const int length = ColumnsOf(path);
  if (length <= columns) return path;
  const int kept = std::max(columns - static_cast<int>(kCut.size()), 0);
  const int head = kept / 3;
  return ClipToColumns(path, head) + std::string(kCut) +
         std::string(AfterColumns(path, length - (kept - head)));
}

// picture-NNN.png, three digits or more: the names pictures are saved under.
bool IsSavedPictureName(std::string_view name) {
  return IsNumberedName(name, "picture-", ".png", 3);
}

// Kitty image numbers are the terminal's, shared by every program in the window.
uint32_t KittyImageBase() {
  return (static_cast<uint32_t>(getpid()) & 0xFFFFu) << 8;
}

}  // namespace

PictureOutput::PictureOutput(PictureSetup setup) : setup_(std::move(setup)) {}

PictureOutput::~PictureOutput() = default;

std::string PictureOutput::Show(const GraphicsScreen& graphics, WindowSize size, bool overShown) {
  if (image_ == nullptr) image_ = std::make_unique<PixelImage>();  // at the first picture only
  graphics.ShownImage(*image_);
  std::string out = kHideCursor;
  if (kittyImage_ != 0) KittyDelete(kittyImage_, out);
  kittyImage_ = 0;
  const bool sameSize = up_ && size.columns == shownSize_.columns && size.rows == shownSize_.rows;
  if (!(overShown && sameSize))
    AppendBlackClear(out, setup_.colours);  // covers all the old one did

  // Never more pixels than the tty says its text area has.
  const int ttyWidth = TtyPixels(size.xPixels);
  const int ttyHeight = TtyPixels(size.yPixels);
  ScaledImage scaled;
  switch (setup_.mode) {
    case PictureMode::kKitty: {
      const PicturePlacement place =
          PlacePicture(PictureKind::kKitty, size.columns, size.rows, setup_.cellWidth,
                       setup_.cellHeight, ttyWidth, ttyHeight);
      ScalePicture(*image_, place.width, place.height, ScalePriority::kLinesFirst, scaled);
      AppendCursorPosition(out, place.column, place.row);
      kittyImage_ = KittyImageBase() + static_cast<uint32_t>(savedCount_ % 256) + 1;
      // No cells to cover: kitty would stretch the picture to fill whole cells,
      // and its pixels are already the size they must show at.
      EncodeKitty(scaled, kittyImage_, 0, 0, out);
      break;
    }
    case PictureMode::kSixel: {
      const PicturePlacement place = PlacePicture(
          PictureKind::kSixel, size.columns, size.rows, setup_.cellWidth, setup_.cellHeight,
          TighterBound(setup_.maxWidth, ttyWidth), TighterBound(setup_.maxHeight, ttyHeight));
      ScalePicture(*image_, place.width, place.height, ScalePriority::kLinesFirst, scaled);
      PadToWholeRows(scaled, place.rows * setup_.cellHeight);
      AppendCursorPosition(out, place.column, place.row);
      EncodeSixel(scaled, out);
      break;
    }
    case PictureMode::kCells:
    case PictureMode::kOff: {
      const PicturePlacement place =
          PlacePicture(PictureKind::kCells, size.columns, size.rows, 1, 2, 0, 0);
      const int textCount = graphics.TextCount();
      RenderCellPicture(*image_, textCount > 0 ? &graphics.Text(0) : nullptr, textCount, place,
                        setup_.colours, out);
      break;
    }
  }
  if (graphics.Revision() != savedRevision_ && !graphics.ShowsPassingFrames()) {
    savedRevision_ = graphics.Revision();
    Save(size, out);
  }
  out += "\x1b[0m";
  AppendCursorPosition(out, 1, size.rows);  // the bottom row, which a sixel image leaves free
  up_ = true;
  shownSize_ = size;
  shownRevision_ = graphics.Revision();
  return out;
}

std::string PictureOutput::Erase() {
  std::string out;
  if (kittyImage_ != 0) KittyDelete(kittyImage_, out);
  kittyImage_ = 0;
  out += kClearAll;
  up_ = false;
  return out;
}

void PictureOutput::Save(WindowSize size, std::string& out) {
  if (setup_.saveDirectory.empty()) return;
  char name[32];
  std::snprintf(name, sizeof name, "/picture-%03d.png", ++savedCount_);
  const std::string path = setup_.saveDirectory + name;
  if (savedCount_ == 1) RemoveEarlierTemporaries(setup_.saveDirectory, IsSavedPictureName);
  // libpng fails to make a picture only when memory runs out; the file
  // already there is kept, and the notice says it was not saved.
  const std::optional<std::string> png = EncodePng(*image_);
  const int error = png ? WriteWholeFile(path, *png) : ENOMEM;
  if (error == 0) return;
  out += SaveFailureNotice({setup_.words.pictureNotSaved, path, error}, setup_.words, size);
}

std::string SaveFailureNotice(const FileNotice& notice, const PlatformWords& words,
                              WindowSize size) {
  const std::string cleanPath = CleanOutsideText(notice.path);
  const std::string_view reason = SaveFailureReason(words, notice.error);
  // A long folder would push the reason off the row: the path gives way, in its middle.
  const int around = ColumnsOf(FillText(notice.text, {std::string_view(), reason}).View());
  const std::string shownPath = ShortenedPath(cleanPath, size.columns - around);
  const std::string line(FillText(notice.text, {std::string_view(shownPath), reason}).View());
  std::string out = "\x1b[0;97;41m";  // white on red, whatever the colour mode: it must be seen
  AppendCursorPosition(out, 1, size.rows);
  out += "\x1b[2K";
  out += ClipToColumns(line, size.columns);
  out += "\x1b[0m";
  return out;
}

std::string SaveDirectoryFromEnvironment() {
  const char* directory = std::getenv("GRAPHROUTE_SAVE_PICTURES");
  return directory != nullptr ? directory : "";
}
