#include "platform/graphics/graphics_screen.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/console/program_end.h"
#include "platform/console/text_console.h"
#include "platform/graphics/ellipse_fill.h"
#include "platform/graphics/line_drawing.h"
#include "platform/graphics/text_characters.h"
#include "platform/graphics/text_drawing.h"

using namespace std::string_view_literals;

namespace {

// Keeps the low four bits: 17 becomes 1 and -1 becomes 15.
uint8_t ColourNumber(int colour) {
  return static_cast<uint8_t>(colour & 0x0F);
}

// How many halves of the text box's size lie before the point it is aligned
// on, by alignment value: the point is the box's leading edge, centre or far
// edge (the first pixel past the box, as the centre is its width's half).
constexpr long long kHorizontalHalves[] = {0, 1, 2};  // left, centre, right
// Both tables are indexed by the enum's value, so their order must follow the enumerators.
constexpr long long kVerticalHalves[] = {2, 1, 0};    // bottom, centre, top

// A 24-pixel text at 100 starts at 100, 88 or 76 for 0, 1 or 2 halves.
long long BoxStart(long long at, long long size, long long halves) {
  return at - size * halves / 2;
}

}  // namespace

GraphicsScreen::GraphicsScreen(TextConsole& console, const PlatformWords& words,
                               bool adapterPresent)
    : console_(console),
      failureLine_(words.graphicsError),
      adapterPresent_(adapterPresent),
      texts_{},
      pixels_{} {}

void GraphicsScreen::Start(const char* /*driverDirectory*/) {
  if (!adapterPresent_) return;
  open_ = true;
  passingFrames_ = false;
  Reset();
  console_.ResetDisplay();
  Changed();
}

void GraphicsScreen::ClearDevice() {
  RequireOpen();
  Reset();
  Changed();
}

// Leaves the revision alone, so callers follow it with Changed. A line remembered from before the
// wipe would count as already drawn and stay missing, hence the Forget.
void GraphicsScreen::Reset() {
  std::memset(pixels_.pixels, 0, sizeof pixels_.pixels);
  background_ = 0;
  colour_ = 15;
  fillColour_ = 15;
  horizontal_ = HorizontalAlign::kLeft;
  vertical_ = VerticalAlign::kTop;
  textCount_ = 0;
  drawnLines_.Forget();
}

// Does nothing when the screen is not open, where a drawing operation would end the program.
void GraphicsScreen::Close() {
  if (!open_) return;
  open_ = false;
  drawnLines_.Forget();
  console_.ResetDisplay();
  Changed();
}

void GraphicsScreen::RequireOpen() {
  if (open_) return;
  console_.WriteLine(failureLine_);
  console_.Flush();
  EndProgram(kExitGraphicsError);
}

void GraphicsScreen::SetBackgroundColour(int colour) {
  RequireOpen();
  background_ = ColourNumber(colour);
  // No stored pixel changes, so the remembered lines stay valid.
  Changed();
}

void GraphicsScreen::SetColour(int colour) {
  RequireOpen();
  const uint8_t c = ColourNumber(colour);
  if (c != colour_) drawnLines_.Forget();  // other colours may yet cover those lines
  colour_ = c;
}

void GraphicsScreen::Line(int x1, int y1, int x2, int y2) {
  RequireOpen();
  Changed();
  if (drawnLines_.Repeats(x1, y1, x2, y2)) return;  // it would set the same pixels again
  DrawLine(pixels_, x1, y1, x2, y2, colour_);
}

void GraphicsScreen::SetTextAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
  RequireOpen();
  horizontal_ = horizontal;
  vertical_ = vertical;
}

void GraphicsScreen::SetFillSolid(int colour) {
  RequireOpen();
  fillColour_ = ColourNumber(colour);
}

void GraphicsScreen::PieSlice(int x, int y, int startAngle, int endAngle, int radius) {
  RequireOpen();
  drawnLines_.Forget();
  Changed();
  // Computed in 64 bits, since radius times 10000 passes the int range from 214749 on.
  const long long vertical = static_cast<long long>(radius) * Aspect() / 10000;
  FillPieSector(pixels_, x, y, startAngle, endAngle, radius, static_cast<int>(vertical),
                EllipseColours{fillColour_, colour_});
}

void GraphicsScreen::PutImage(const PixelImage& image) {
  RequireOpen();
  drawnLines_.Forget();
  Changed();
  std::memcpy(pixels_.pixels, image.pixels, sizeof pixels_.pixels);
}

void GraphicsScreen::WriteText(int x, int y, std::string_view text) {
  RequireOpen();
  drawnLines_.Forget();
  Changed();
  const auto characters = static_cast<long long>(CharacterCount(text));
  const long long width = 8LL * characters;
  const long long left = BoxStart(x, width, kHorizontalHalves[static_cast<int>(horizontal_)]);
  const long long top = BoxStart(y, 8, kVerticalHalves[static_cast<int>(vertical_)]);
  const bool onScreen = x >= 0 && x < kGraphicsWidth && y >= 0 && y < kGraphicsHeight;
  const uint8_t ground = onScreen ? pixels_.pixels[y][x] : 0;
  DrawText(pixels_, left, top, text, colour_);
  if (textCount_ >= kPictureTextCapacity) return;
  PictureText& record = texts_[textCount_++];
  record = PictureText{};
  record.x = static_cast<int16_t>(std::clamp(left + width / 2, -32768LL, 32767LL));
  record.y = static_cast<int16_t>(std::clamp(top + 4, -32768LL, 32767LL));
  record.colour = colour_;
  record.ground = ground == 0 ? background_ : ground;
  record.length = static_cast<uint8_t>(std::min(characters, 255LL));
  std::size_t at = 0;
  for (int k = 0; k < kPictureTextLength && at < text.size(); ++k)
    record.text[k] = NextCharacter(text, at);
}

void GraphicsScreen::ShownImage(PixelImage& out) const {
  const uint8_t* from = &pixels_.pixels[0][0];
  uint8_t* to = &out.pixels[0][0];
  // A local copy, because writes through a uint8_t pointer may alias the member and force a reload
  // for each pixel.
  const uint8_t shown = background_;
  for (int i = 0; i < kGraphicsWidth * kGraphicsHeight; ++i) to[i] = from[i] == 0 ? shown : from[i];
}
