#pragma once
// Framed boxes built from their texts. A box line is code page 866 bytes,
// counted in screen columns (one byte, one column); a line asked to grow past
// the screen keeps its true width, so a caller can tell it does not fit, but
// only the screen's width of bytes.
//
// The rules every box of the dialogue follows: a box line starts with a
// blank; a text centred in a wider space has the odd blank on its left; a
// box's window is one column wider than its lines, so no line wraps, and sits
// about the middle its Russian window has, so that every box keeps its place
// on the screen whatever its width.

#include <cstdint>
#include <string_view>

#include "platform/console/screen.h"

// The box drawing characters of code page 866.
namespace box {
inline constexpr char kDoubleHorizontal = static_cast<char>(0xCD);    // ═
inline constexpr char kDoubleVertical = static_cast<char>(0xBA);      // ║
inline constexpr char kDoubleTopLeft = static_cast<char>(0xC9);       // ╔
inline constexpr char kDoubleTopRight = static_cast<char>(0xBB);      // ╗
inline constexpr char kDoubleBottomLeft = static_cast<char>(0xC8);    // ╚
inline constexpr char kDoubleBottomRight = static_cast<char>(0xBC);   // ╝
inline constexpr char kHorizontal = static_cast<char>(0xC4);          // ─
inline constexpr char kVertical = static_cast<char>(0xB3);            // │
inline constexpr char kTopLeft = static_cast<char>(0xDA);             // ┌
inline constexpr char kTopRight = static_cast<char>(0xBF);            // ┐
inline constexpr char kBottomLeft = static_cast<char>(0xC0);          // └
inline constexpr char kBottomRight = static_cast<char>(0xD9);         // ┘
inline constexpr char kTeeDown = static_cast<char>(0xC2);             // ┬
inline constexpr char kTeeUp = static_cast<char>(0xC1);               // ┴
inline constexpr char kDoubleDownTopLeft = static_cast<char>(0xD5);   // ╒
inline constexpr char kDoubleDownTopRight = static_cast<char>(0xB8);  // ╕
}  // namespace box

class BoxLine {
 public:
  BoxLine& Text(std::string_view text);
  BoxLine& Repeat(char code, int count);
  BoxLine& Blanks(int count) { return Repeat(' ', count); }
  BoxLine& Char(char code) { return Repeat(code, 1); }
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
  void Put(char code);
  char bytes_[kScreenColumns]{};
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
