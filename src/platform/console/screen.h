#pragma once
// The text screen as a plain record: 80 x 25 cells, the current window, cursor
// and attribute. Everything here is screen-absolute: columns 1..80 and rows
// 1..25, rectangles inclusive on all four sides. Window-relative positions live
// in text_console.cpp alone. Nothing here touches a terminal.

#include <cstdint>

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

// Attribute byte: foreground 0..15 in bits 0-3, background 0..7 in bits 4-6, blink in bit 7.
inline constexpr uint8_t kBlinkBit = 0x80;
constexpr int Foreground(uint8_t attr) {
  return attr & 0x0F;
}
constexpr int Background(uint8_t attr) {
  return (attr >> 4) & 0x07;
}
constexpr bool Blinks(uint8_t attr) {
  return (attr & kBlinkBit) != 0;
}

// A cell holds one character a terminal shows one column wide, as its code
// point: the code page 866 glyphs of the program's Russian and of typed keys,
// and whatever letters a translation brings.
struct Cell {
  char32_t glyph = U' ';
  uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct Rect {
  int x1, y1, x2, y2;
  friend bool operator==(const Rect&, const Rect&) = default;
};

inline constexpr Rect kWholeScreen{1, 1, kScreenColumns, kScreenRows};

struct Screen {
  Cell cells[kScreenRows][kScreenColumns];
  Rect window = kWholeScreen;
  int cursorX = 1;  // screen-absolute
  int cursorY = 1;
  uint8_t attr = 0x07;
  uint32_t beepCount = 0;  // every code 7 written adds one; a terminal rings once per step

  Cell& At(int x, int y) { return cells[y - 1][x - 1]; }
  const Cell& At(int x, int y) const { return cells[y - 1][x - 1]; }
};

// Every cell of `rect` becomes `cell`.
void FillRect(Screen& screen, Rect rect, Cell cell);

// Moves the rows of `rect` up by one inside it; its bottom row becomes blanks in `attr`.
void ScrollRectUp(Screen& screen, Rect rect, uint8_t attr);
