#pragma once
// Framed boxes built from their texts. A box line is UTF-8, counted in
// screen columns (one character, one column); a line asked to grow past the
// screen keeps its true width, so a caller can tell it does not fit, but only
// the screen's width of characters.
//
// The rules every box of the dialogue follows: a box line starts with a
// blank; a text centred in a wider space has the odd blank on its left; a
// box's window is one column wider than its lines, so no line wraps, and sits
// about the middle its Russian window has, so that every box keeps its place
// on the screen whatever its width.

#include <cstdint>
#include <string_view>

#include "platform/console/screen.h"

// The box drawing characters, all of them in code page 866.
namespace box {
inline constexpr std::string_view kDoubleHorizontal = "═";
inline constexpr std::string_view kDoubleVertical = "║";
inline constexpr std::string_view kDoubleTopLeft = "╔";
inline constexpr std::string_view kDoubleTopRight = "╗";
inline constexpr std::string_view kDoubleBottomLeft = "╚";
inline constexpr std::string_view kDoubleBottomRight = "╝";
inline constexpr std::string_view kHorizontal = "─";
inline constexpr std::string_view kVertical = "│";
inline constexpr std::string_view kTopLeft = "┌";
inline constexpr std::string_view kTopRight = "┐";
inline constexpr std::string_view kBottomLeft = "└";
inline constexpr std::string_view kBottomRight = "┘";
inline constexpr std::string_view kTeeDown = "┬";
inline constexpr std::string_view kTeeUp = "┴";
inline constexpr std::string_view kDoubleDownTopLeft = "╒";
inline constexpr std::string_view kDoubleDownTopRight = "╕";
}  // namespace box

class BoxLine {
 public:
  BoxLine& Text(std::string_view text);
  // `glyph` (one character) `count` times.
  BoxLine& Repeat(std::string_view glyph, int count);
  BoxLine& Blanks(int count) { return Repeat(" ", count); }
  BoxLine& Char(std::string_view glyph) { return Repeat(glyph, 1); }
  // `text` in `width` columns, the odd blank on its left.
  BoxLine& Centred(std::string_view text, int width);
  // `text` then blanks up to `width` columns.
  BoxLine& Left(std::string_view text, int width);
  // Blanks then `text`, ending at `width` columns.
  BoxLine& Right(std::string_view text, int width);

  int Width() const { return width_; }
  std::string_view View() const { return {bytes_, static_cast<std::size_t>(kept_)}; }
  operator std::string_view() const { return View(); }  // NOLINT: implicit by design

 private:
  void Put(std::string_view character);
  static constexpr int kCharacterBytes = 4;  // the most one UTF-8 character takes
  char bytes_[kScreenColumns * kCharacterBytes]{};
  int kept_ = 0;
  int width_ = 0;
};

// Up to kMaxLines lines and the widest of them.
struct TextBox {
  static constexpr int kMaxLines = 8;
  BoxLine lines[kMaxLines];
  int count = 0;
  BoxLine& Add() { return lines[count < kMaxLines ? count++ : kMaxLines - 1]; }
  int Width() const;
};

// The columns of a window `width` wide about the middle of the Russian
// window x1..x2; `fits` is false when it would leave the screen.
struct WindowColumns {
  int x1;
  int x2;
  bool fits;
};
WindowColumns CentredColumns(int russianX1, int russianX2, int width);

// The width `text` takes on the screen: its longest line.
int TextColumns(std::string_view text);

// The `index`th line of a text of lines parted by '\n'; "" past the last.
std::string_view TextLine(std::string_view text, int index);
int TextLineCount(std::string_view text);

// The gates' two key boxes side by side: "ESC - " and the left word, four
// blanks, "ENTER - " and the right word, each in a single frame.
TextBox KeyGateBox(std::string_view leftWord, std::string_view rightWord);

// A box and its window: as wide as its lines and one column more, about the
// middle of the Russian window, on the Russian window's rows.
struct PlacedBox {
  TextBox box;
  WindowColumns columns;
  int y1;
  int y2;
};
PlacedBox PlaceBox(const TextBox& box, int russianX1, int y1, int russianX2, int y2);
