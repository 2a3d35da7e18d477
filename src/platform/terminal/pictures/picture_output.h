#pragma once
// Puts the graphics screen's picture on the terminal and takes it away again:
// as a kitty image, as a sixel image, or as half-block text cells with the
// vertex numbers written as characters. The picture fills as much of the
// terminal as 4:3 allows, centred; the cursor is placed explicitly before and
// after, since terminals disagree on where an image leaves it. Returns bytes;
// the caller writes them.
//
// With a save directory every new picture is also written there as
// picture-NNN.png, numbered from 001 in the order shown.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/console/keyboard.h"
#include "platform/console/platform_words.h"
#include "platform/terminal/device/tty_io.h"
#include "platform/terminal/output/screen_renderer.h"

class GraphicsScreen;

// kOff: no graphics adapter at all. kCells: the picture drawn with text cells.
enum class PictureMode : uint8_t { kOff, kCells, kSixel, kKitty };
struct PixelImage;

struct PictureSetup {
  PictureMode mode = PictureMode::kCells;
  ColourMode colours = ColourMode::kAnsi16;
  int cellWidth = 10;  // pixels of one text cell
  int cellHeight = 20;
  int maxWidth = 0;  // largest sixel image the terminal takes; 0 when it did not say
  int maxHeight = 0;
  std::string saveDirectory;  // "" when pictures are not saved
  PlatformWords words;        // the not-saved notice and its reasons
};

class PictureOutput {
 public:
  explicit PictureOutput(PictureSetup setup);
  ~PictureOutput();

  // Bytes that show the picture on a terminal of `size` cells (and pixels, when
  // the tty knows them: the picture stays within them), over whatever it shows
  // now, on black. A picture not seen before is saved first when saving is on,
  // unless it is a passing frame. `overShown`: a new picture replaces the one
  // up at the same size, which then needs no clearing first (no flicker
  // between the frames of a walk).
  std::string Show(const GraphicsScreen& graphics, WindowSize size, bool overShown = false);
  // Bytes that take the picture away and leave the terminal cleared; the text
  // renderer repaints every cell after them.
  std::string Erase();
  bool Up() const { return up_; }
  // What Show would draw again after a resize.
  uint64_t ShownRevision() const { return shownRevision_; }

 private:
  void Save(WindowSize size, std::string& out);

  PictureSetup setup_;
  std::unique_ptr<PixelImage> image_;  // the picture as shown: 300 KB, taken at the first picture
  bool up_ = false;
  WindowSize shownSize_{};
  uint64_t shownRevision_ = 0;
  uint64_t savedRevision_ = 0;
  int savedCount_ = 0;
  uint32_t kittyImage_ = 0;  // the kitty image on screen, 0 when none
};

// The one line that says a file saved for the user could not be written: white
// on red across the bottom row of a terminal of `size`, the notice's text with
// the path cleaned of control bytes and the reason in the program's language.
// A path too long for the row is shortened in its middle so that the reason
// still shows; the line is cut to the width only when even that cannot make it fit.
std::string SaveFailureNotice(const FileNotice& notice, const PlatformWords& words,
                              WindowSize size);

// GRAPHROUTE_SAVE_PICTURES, "" when unset.
std::string SaveDirectoryFromEnvironment();
