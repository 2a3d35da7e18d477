#pragma once
// The graphics screen: a 640 x 480 display of 16-colour pixels held in memory,
// with the operations the picture needs (background and drawing colour, lines,
// text alignment, solid fill, pie slices, text in a built-in 8 x 8 font). It is
// pure like the console: a view (the terminal, a test) reads the picture while
// it is open and shows it however it can.
//
// Starting fails when the screen was made without an adapter. In that
// not-started state MaxX and MaxY still answer, and every setting or drawing
// operation writes "Graphics error: graphics screen could not be opened" and a
// line end through the text console and ends the program with exit code 1.
//
// Starting and closing change the display mode, which empties the text screen.

#include <cstdint>
#include <string_view>

#include "platform/console/platform_words.h"
#include "platform/graphics/line_memory.h"
#include "platform/graphics/pixel_image.h"

class TextConsole;

enum class HorizontalAlign : uint8_t { kLeft, kCentre, kRight };
enum class VerticalAlign : uint8_t { kBottom, kCentre, kTop };

class GraphicsScreen {
 public:
  // `adapterPresent` false: no display can show pixels, so every Start fails.
  // `words` give the line shown when a picture cannot be drawn; the view is
  // kept, so its text must outlive the screen.
  GraphicsScreen(TextConsole& console, const PlatformWords& words, bool adapterPresent = true);

  // Opens the screen: all pixels colour 0, background colour 0, drawing colour
  // 15, fill solid 15, text aligned left and top. `driverDirectory` is where
  // driver files would be looked for; this back end needs none and ignores it.
  void Start(const char* driverDirectory);
  void Close();  // back to text, with an empty text screen
  bool IsOpen() const { return open_; }
  // Empties the open screen and its settings as Start does, without a change of
  // display mode: the text screen stays as it is. For a picture drawn anew over
  // the one shown, one frame after another.
  void ClearDevice();
  // While on, what is drawn are passing frames: a view shows them but keeps
  // none (saving pictures, say). Start turns it off.
  void SetPassingFrames(bool on) { passingFrames_ = on; }
  bool ShowsPassingFrames() const { return passingFrames_; }

  int MaxX() const { return kGraphicsWidth - 1; }
  int MaxY() const { return kGraphicsHeight - 1; }
  int Aspect() const { return 10000; }  // square pixels

  // Palette entry 0 shows `colour` from now on, pixels already drawn included.
  void SetBackgroundColour(int colour);
  void SetColour(int colour);
  // One pixel wide, solid, in the drawing colour, clipped to the screen. From A
  // to B and from B to A the same pixels are set.
  void Line(int x1, int y1, int x2, int y2);
  void SetTextAlignment(HorizontalAlign horizontal, VerticalAlign vertical);
  void SetFillSolid(int colour);
  // A filled ellipse when the angles span 0..360: horizontal radius `radius`,
  // vertical radius * Aspect() / 10000, inside in the fill colour, outline in
  // the drawing colour.
  void PieSlice(int x, int y, int startAngle, int endAngle, int radius);
  // Every pixel of the screen from `image` (colour numbers as drawn: 0 shows
  // the background colour), as if drawn there; the texts written stay.
  void PutImage(const PixelImage& image);
  // `text`, UTF-8, in the built-in 8 x 8 font at size 1, placed as the
  // alignment says, in the drawing colour; a character the font lacks shows as "?".
  void WriteText(int x, int y, std::string_view text);

  // What the view reads while the screen is open.
  const PixelImage& Pixels() const { return pixels_; }  // colour numbers as drawn
  int BackgroundColour() const { return background_; }  // what entry 0 shows
  // The picture as the display shows it: entry 0 replaced by the background colour.
  void ShownImage(PixelImage& out) const;
  int TextCount() const { return textCount_; }
  const PictureText& Text(int index) const { return texts_[index]; }
  // Grows with every change to what the display shows; a view redraws when it moved.
  uint64_t Revision() const { return revision_; }

 private:
  void RequireOpen();  // the not-started state's error and end
  void Reset();        // every pixel colour 0, no texts, the settings a start gives
  void Changed() { ++revision_; }

  TextConsole& console_;
  std::string_view failureLine_;
  bool adapterPresent_;
  bool open_ = false;
  bool passingFrames_ = false;
  uint8_t background_ = 0;
  uint8_t colour_ = 15;
  uint8_t fillColour_ = 15;
  HorizontalAlign horizontal_ = HorizontalAlign::kLeft;
  VerticalAlign vertical_ = VerticalAlign::kTop;
  uint64_t revision_ = 0;
  int textCount_ = 0;
  PictureText texts_[kPictureTextCapacity];
  PixelImage pixels_;
  LineMemory drawnLines_;  // lines drawn in colour_ whose pixels nothing has changed since
};
