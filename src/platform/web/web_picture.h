#pragma once
// Puts the graphics screen's picture on the page's terminal as a sixel image
// and takes it away again, as the terminal's picture output does for a sixel
// terminal: the largest 4:3 picture the 80 x 25 cells hold above the bottom
// row, centred on black, the cursor placed explicitly before and after.
// Returns bytes; the caller writes them. Every picture shown is also handed to
// the page, whose save button writes the one on the screen (or the last one).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/terminal/pictures/picture_scaling.h"

class GraphicsScreen;

class WebPicture {
 public:
  WebPicture();
  ~WebPicture();

  // Bytes that show the picture over whatever the terminal shows. `overShown`:
  // a new picture over the one up (the frames of a walk), drawn without
  // clearing first, so nothing flickers between frames.
  std::string Show(const GraphicsScreen& graphics, bool overShown = false);
  // Bytes that take the picture away and leave the terminal cleared.
  std::string Erase();
  bool Up() const { return up_; }
  uint64_t ShownRevision() const { return shownRevision_; }

 private:
  std::unique_ptr<PixelImage> image_;  // the picture as shown, taken at the first one
  ScaledImage scaled_;
  bool up_ = false;
  uint64_t shownRevision_ = 0;
};
