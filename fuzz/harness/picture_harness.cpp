#include "harness/picture_harness.h"

#include <memory>
#include <string_view>

#include "graph/graph_store.h"
#include "picture/draw_graph.h"
#include "platform/console/scripted_keyboard.h"
#include "platform/console/text_console.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/graphics/text_characters.h"

#if __has_include("platform/terminal/pictures/sixel_encoder.h") &&                  \
                  __has_include(                                                    \
                      "platform/terminal/pictures/kitty_encoder.h") &&              \
                      __has_include("platform/terminal/pictures/cell_picture.h") && \
                                    __has_include("platform/terminal/pictures/picture_scaling.h")
#define GRAPHROUTE_HAS_PICTURE_ENCODERS 1
#include "dialogue/dialogue_boxes.h"
#include "dialogue/dialogue_texts.h"
#include "dialogue/platform_wording.h"
#include "platform/terminal/pictures/cell_picture.h"
#include "platform/terminal/pictures/kitty_encoder.h"
#include "platform/terminal/pictures/picture_scaling.h"
#include "platform/terminal/pictures/sixel_encoder.h"
#endif

namespace {

class Bytes {
 public:
  Bytes(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  // Past the end it gives 0 without moving, so short inputs are still complete ones.
  uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
  int NextWord() { return Next() * 256 + Next(); }
  bool Left() const { return at_ < size_; }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// The picture as the display showed it while DrawGraph waited for its key.
struct Shown {
  bool seen = false;
  PixelImage image;
  int textCount = 0;
  PictureText texts[kPictureTextCapacity];
};

class PictureCopy : public ConsoleView {
 public:
  explicit PictureCopy(Shown& shown) : shown_(shown) {}
  void Watch(const GraphicsScreen& graphics) { graphics_ = &graphics; }
  // Called while the console shows its screen; before Watch or with no picture open it does
  // nothing. A later call overwrites the copy, so the last picture presented is the one judged.
  void Present(const Screen&) override {
    if (graphics_ == nullptr || !graphics_->IsOpen()) return;
    shown_.seen = true;
    graphics_->ShownImage(shown_.image);
    shown_.textCount = graphics_->TextCount();
    for (int i = 0; i < shown_.textCount; ++i) shown_.texts[i] = graphics_->Text(i);
  }

 private:
  Shown& shown_;
  const GraphicsScreen* graphics_ = nullptr;
};

// Ground, lines and labels, discs: nothing else is ever drawn.
std::string PictureFault(const Shown& shown, int vertexCount) {
  if (!shown.seen) return "no picture was shown";
  for (const auto& row : shown.image.pixels)
    for (const uint8_t colour : row)
      if (colour != 3 && colour != 4 && colour != 15)
        return "colour " + std::to_string(colour) + " in the picture";
  if (shown.textCount != vertexCount) return std::to_string(shown.textCount) + " labels";
  for (int v = 1; v <= vertexCount; ++v) {
    const PictureText& text = shown.texts[v - 1];
    const std::string label = KeptText(text);
    if (label != std::to_string(v)) return "label " + std::to_string(v) + " reads " + label;
  }
  return "";
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Digits from `at`; -1 when there are none.
int Number(std::string_view bytes, std::size_t& at) {
  if (at >= bytes.size() || !IsDigit(bytes[at])) return -1;
  long value = 0;
  while (at < bytes.size() && IsDigit(bytes[at])) {
    // Once the value reaches 100000000 further digits are skipped but not added, so it stays below
    // 1000000000 and fits an int: "1234567890" gives 123456789.
    if (value < 100000000) value = value * 10 + (bytes[at] - '0');
    ++at;
  }
  return static_cast<int>(value);
}

bool IsSixel(char c) {
  return c >= 0x3F && c <= 0x7E;
}

bool IsBase64(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(c) || c == '+' || c == '/';
}

#if GRAPHROUTE_HAS_PICTURE_ENCODERS

constexpr ColourMode kModes[] = {ColourMode::kAnsi16, ColourMode::kIndexed256,
                                 ColourMode::kTrueColour};

std::string ScaledFault(const ScaledImage& scaled, int width, int height) {
  if (scaled.width != width || scaled.height != height ||
      scaled.pixels.size() != static_cast<std::size_t>(width) * height)
    return "scaled to " + std::to_string(scaled.width) + " x " + std::to_string(scaled.height);
  for (const uint8_t colour : scaled.pixels)
    if (colour != 3 && colour != 4 && colour != 15)
      return "colour " + std::to_string(colour) + " after scaling";
  return "";
}

// Takes exactly eight bytes of settings, the number RunPictureEncoders skips before the edges; a
// change to one needs the same change in the other.
std::string EncodersFault(const Shown& shown, Bytes& input) {
  const int width = 1 + input.NextWord() % 1920;
  const int height = 1 + input.NextWord() % 1440;
  const uint8_t flags = input.Next();
  const int columns = 1 + input.Next();
  const int rows = 1 + input.Next();
  const uint32_t imageId = 1 + input.Next();
  const ScalePriority priority =
      (flags & 1) != 0 ? ScalePriority::kDiscsFirst : ScalePriority::kLinesFirst;
  // Two bits give 0 to 3 for three modes, so 3 wraps to the first: flags of 7 choose discs first
  // and kAnsi16.
  const ColourMode mode = kModes[((flags >> 1) & 3) % std::size(kModes)];

  ScaledImage scaled;
  ScalePicture(shown.image, width, height, priority, scaled);
  if (std::string fault = ScaledFault(scaled, width, height); !fault.empty()) return fault;

  std::string bytes;
  EncodeSixel(scaled, bytes);
  if (std::string fault = SixelFault(bytes, width, height); !fault.empty())
    return "sixel: " + fault;

  // The string is reused, and emptying it keeps the sixel bytes out of the kitty check.
  bytes.clear();
  EncodeKitty(scaled, imageId, columns, rows, bytes);
  if (std::string fault = KittyFault(bytes); !fault.empty()) return "kitty: " + fault;

  const PicturePlacement place = PlacePicture(PictureKind::kCells, columns, rows, 8, 16, 0, 0);
  // A placement without width leaves no cells to draw, which counts as a pass.
  if (place.width <= 0) return "";
  bytes.clear();
  RenderCellPicture(shown.image, shown.texts, shown.textCount, place, mode, bytes);
  if (std::string fault = CellFault(bytes, place.column, place.row, place.columns, place.rows);
      !fault.empty())
    return "cells: " + fault;
  return "";
}

#endif

}  // namespace

// ESC P, parameters, q, raster attributes, then colours, runs, '$' and '-',
// and ESC \. No colour pass is wider than the picture, and there is one band
// per six rows.
std::string SixelFault(const std::string& bytes, int width, int height) {
  const std::string_view all(bytes);
  if (!all.starts_with("\x1bP")) return "does not start with ESC P";
  if (!all.ends_with("\x1b\\")) return "does not end with ESC \\";
  // The opening and closing marks cannot overlap, so the size is at least 4 here.
  const std::string_view body = all.substr(2, all.size() - 4);
  for (const char c : body)
    if (c < 0x21 || c > 0x7E) return "byte " + std::to_string(static_cast<uint8_t>(c));
  if (!body.empty() && body.back() == '-') return "a band separator at the end";
  std::size_t at = body.find('q');
  if (at == std::string_view::npos) return "no q";
  for (const char c : body.substr(0, at))
    if (!IsDigit(c) && c != ';') return "parameters hold " + std::string(1, c);
  ++at;
  // A '-' stands between bands, so counting starts at 1; this is why a '-' at the end was refused
  // above.
  int bands = 1;
  // Columns drawn since the last '$' or '-', both of which return to the left edge.
  int passWidth = 0;
  while (at < body.size()) {
    const char c = body[at++];
    if (IsSixel(c)) {
      ++passWidth;
    } else if (c == '!') {
      // A repeat counts in full: "!12~" adds 12 columns. A missing number comes back as -1 and
      // fails the same test as 0.
      const int count = Number(body, at);
      if (count < 1 || at >= body.size() || !IsSixel(body[at])) return "a broken repeat";
      ++at;
      passWidth += count;
    } else if (c == '#' || c == '"') {
      // The first number is required and more may follow, each after a ';', so "#1;2;0" passes and
      // "#;2" does not.
      if (Number(body, at) < 0) return std::string("a number missing after ") + c;
      while (at < body.size() && body[at] == ';') {
        ++at;
        if (Number(body, at) < 0) return "a number missing after ;";
      }
    } else if (c == '$') {
      passWidth = 0;
    } else if (c == '-') {
      passWidth = 0;
      ++bands;
    } else {
      return "stray " + std::string(1, c);
    }
    if (passWidth > width) return "a pass of " + std::to_string(passWidth) + " columns";
  }
  // Rounded up, since the last band may be partly filled: a height of 13 needs 18 / 6 = 3 bands,
  // and 12 needs 17 / 6 = 2.
  if (bands != (height + 5) / 6) return std::to_string(bands) + " bands";
  return "";
}

// ESC _ G keys ; payload ESC \, one after another: payloads of at most 4096
// base64 bytes, all but the last a multiple of 4, m=1 while more follow.
std::string KittyFault(const std::string& bytes) {
  const std::string_view all(bytes);
  std::size_t at = 0;
  int chunks = 0;
  bool more = false;
  while (at < all.size()) {
    if (!all.substr(at).starts_with("\x1b_G")) return "a chunk without ESC _ G";
    // The opening mark holds no ESC \, so the end lies at least three bytes on and the length
    // below cannot go negative.
    const std::size_t end = all.find("\x1b\\", at);
    if (end == std::string_view::npos) return "a chunk without ESC \\";
    const std::string_view chunk = all.substr(at + 3, end - at - 3);
    at = end + 2;
    const std::size_t semicolon = chunk.find(';');
    // Without a semicolon the whole chunk is keys and the payload is empty.
    const std::string_view keys = chunk.substr(0, semicolon);
    const std::string_view payload =
        semicolon == std::string_view::npos ? std::string_view() : chunk.substr(semicolon + 1);
    if (payload.size() > 4096) return "a payload of " + std::to_string(payload.size()) + " bytes";
    // Here `more` still describes the previous chunk; it is replaced only after this test.
    if (chunks > 0 && !more) return "a chunk after the last";
    const std::size_t padding = payload.find('=');
    // Without '=' the padding position is npos, so every byte must be base64; with one, only '='
    // may follow it.
    for (std::size_t i = 0; i < payload.size(); ++i)
      if (!(i < padding ? IsBase64(payload[i]) : payload[i] == '=')) return "not base64";
    more = keys.find("m=1") != std::string_view::npos;
    if (more && payload.size() % 4 != 0) return "a middle payload not a multiple of 4";
    if (more && padding != std::string_view::npos) return "padding before the end";
    // Only the first chunk must name the action and the quiet mode; later ones continue it.
    if (chunks == 0 &&
        (keys.find("a=T") == std::string_view::npos || keys.find("q=2") == std::string_view::npos))
      return "first chunk without a=T and q=2";
    ++chunks;
  }
  if (chunks == 0) return "no chunk";
  if (more) return "the last chunk says more follow";
  return "";
}

// Printable UTF-8, CUP and SGR only; every CUP inside the placement and no
// row printed past its right edge; SGR 0 at the end.
std::string CellFault(const std::string& bytes, int column, int row, int columns, int rows) {
  // Walks the bytes as a terminal would, following only the column: a cursor move sets it and a
  // character advances it by one.
  const std::string_view all(bytes);
  if (!all.ends_with("\x1b[0m") && !all.ends_with("\x1b[m")) return "does not end with SGR 0";
  std::size_t at = 0;
  int x = -1;  // the column the next character lands in; -1 before the first CUP
  while (at < all.size()) {
    const auto b = static_cast<uint8_t>(all[at]);
    if (b == 0x1B) {
      if (at + 1 >= all.size() || all[at + 1] != '[') return "ESC without [";
      std::size_t end = at + 2;
      while (end < all.size() && ((all[end] >= '0' && all[end] <= '9') || all[end] == ';')) ++end;
      // The parameters ran to the end of the string, so there is no final byte to read.
      if (end >= all.size()) return "a cut CSI";
      const std::string_view parameters = all.substr(at + 2, end - at - 2);
      const char final = all[end];
      if (final == 'H') {
        std::size_t p = 0;
        const int y = Number(parameters, p);
        if (p >= parameters.size() || parameters[p] != ';') return "CUP without a column";
        ++p;
        // A missing number gives -1, which the range test below refuses for a placement that
        // starts at 0 or later.
        x = Number(parameters, p);
        // The upper limits are exclusive: column 5 with 10 columns allows 5 to 14.
        if (y < row || y >= row + rows || x < column || x >= column + columns)
          return "CUP to " + std::to_string(y) + ";" + std::to_string(x) + " outside";
      } else if (final != 'm') {
        return "CSI ending in " + std::string(1, final);
      }
      at = end + 1;
      continue;
    }
    if (b < 0x20 || b == 0x7F) return "control byte " + std::to_string(b);
    int length = 1;
    if (b >= 0x80) {
      // Lead bytes 0x80 to 0xC1 get length 0: they are continuation bytes or could only start
      // overlong forms.
      length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
      if (length == 0 || at + length > all.size()) return "broken UTF-8";
      for (int i = 1; i < length; ++i)
        if ((static_cast<uint8_t>(all[at + i]) & 0xC0) != 0x80) return "broken UTF-8";
    }
    if (x < 0) return "a character before the first CUP";
    // After the last cell x equals the edge, which is allowed; only another character there is a
    // fault. A colour change or cursor move may still follow.
    if (x >= column + columns) return "a character past the right edge";
    ++x;
    at += length;
  }
  return "";
}

PictureRun RunPictureEncoders(const uint8_t* data, std::size_t size) {
  PictureRun run;
  Bytes input(data, size);
  run.vertexCount = 1 + input.Next() % 255;
  Bytes settings = input;
  for (int i = 0; i < 8; ++i) input.Next();  // the encoders' settings, read below
  auto graph = std::make_unique<Graph>();
  ClearGraph(*graph);
  while (input.Left()) {
    const auto u = static_cast<uint8_t>(1 + input.Next() % run.vertexCount);
    const auto v = static_cast<uint8_t>(1 + input.Next() % run.vertexCount);
    if (u == v) continue;
    AddEdge(*graph, u, v);
    ++run.edges;
  }

  auto shown = std::make_unique<Shown>();
  PictureCopy copy(*shown);
  ScriptedKeyboard keys("<Enter>x");
  TextConsole console(keys, &copy);
  auto graphics = std::make_unique<GraphicsScreen>(console, RussianPlatformWords());
  copy.Watch(*graphics);
  DrawGraph(console, *graphics, DrawPromptBox(RussianTexts()),
            static_cast<uint8_t>(run.vertexCount), *graph, nullptr);
  if (graphics->IsOpen()) {
    run.fault = "the picture stayed open";
    return run;
  }
  run.fault = PictureFault(*shown, run.vertexCount);
#if GRAPHROUTE_HAS_PICTURE_ENCODERS
  if (run.fault.empty()) {
    run.encoded = true;
    run.fault = EncodersFault(*shown, settings);
  }
#else
  (void)settings;
#endif
  return run;
}
