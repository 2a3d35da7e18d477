#pragma once
// The graphics screen's picture as plain records: 640 x 480 pixels of colour
// numbers 0..15 (the 16 standard colours, vga_palette.h), (0,0) top-left, x to
// the right, y downward; and the texts written on it, kept beside the pixels so
// that a view without pixels can still show them as characters.

#include <cstdint>

inline constexpr int kGraphicsWidth = 640;
inline constexpr int kGraphicsHeight = 480;

struct PixelImage {
  uint8_t pixels[kGraphicsHeight][kGraphicsWidth];  // colour numbers 0..15
};

// One text written at a point: its reference point, its colour and its characters.
inline constexpr int kPictureTextLength = 40;  // longer texts keep their first 40 characters here
inline constexpr int kPictureTextCapacity = 512;
struct PictureText {
  int16_t x, y;  // the point it was written at, after alignment: the centre of its box
  uint8_t colour;
  uint8_t ground;  // the colour its point had when it was written (a label's disc); 0: not known
  uint8_t length;  // its characters, up to 255
  char32_t text[kPictureTextLength];  // the first of them, as code points
};
