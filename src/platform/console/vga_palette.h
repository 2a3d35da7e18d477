#pragma once
// The 16 text-mode colours in VGA order (bit 0 blue, bit 1 green, bit 2 red,
// bit 3 bright) and how each terminal colour mode names them. The renderer
// encodes with these rows; the test emulator decodes with the same rows.

#include <cstdint>

struct Rgb {
  uint8_t red, green, blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The standard VGA DAC values; brown is #AA5500, not dark yellow.
inline constexpr Rgb kVgaRgb[16] = {
    {0x00, 0x00, 0x00},  // 0 black
    {0x00, 0x00, 0xAA},  // 1 blue
    {0x00, 0xAA, 0x00},  // 2 green
    {0x00, 0xAA, 0xAA},  // 3 cyan
    {0xAA, 0x00, 0x00},  // 4 red
    {0xAA, 0x00, 0xAA},  // 5 magenta
    {0xAA, 0x55, 0x00},  // 6 brown
    {0xAA, 0xAA, 0xAA},  // 7 light grey
    {0x55, 0x55, 0x55},  // 8 dark grey
    {0x55, 0x55, 0xFF},  // 9 light blue
    {0x55, 0xFF, 0x55},  // 10 light green
    {0x55, 0xFF, 0xFF},  // 11 light cyan
    {0xFF, 0x55, 0x55},  // 12 light red
    {0xFF, 0x55, 0xFF},  // 13 light magenta
    {0xFF, 0xFF, 0x55},  // 14 yellow
    {0xFF, 0xFF, 0xFF},  // 15 white
};

// ANSI numbers red in bit 0 and blue in bit 2, the other way round from VGA.
// 0..7 go out as SGR 30-37 / 40-47, 8..15 as 90-97.
inline constexpr uint8_t kVgaToAnsi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// Nearest entry of xterm's fixed palette (the 6x6x6 cube at 16..231 and the
// grey ramp at 232..255). Entries 0..15 are left out: themes redefine them.
inline constexpr uint8_t kVgaToXterm256[16] = {
    16,   // 0 black         #000000
    19,   // 1 blue          #0000AF
    34,   // 2 green         #00AF00
    37,   // 3 cyan          #00AFAF
    124,  // 4 red           #AF0000
    127,  // 5 magenta       #AF00AF
    130,  // 6 brown         #AF5F00
    248,  // 7 light grey    #A8A8A8
    240,  // 8 dark grey     #585858
    63,   // 9 light blue    #5F5FFF
    83,   // 10 light green  #5FFF5F
    87,   // 11 light cyan   #5FFFFF
    203,  // 12 light red    #FF5F5F
    207,  // 13 light magenta #FF5FFF
    227,  // 14 yellow       #FFFF5F
    231,  // 15 white        #FFFFFF
};

// RGB of xterm-256 entry `index` (16..255).
constexpr Rgb Xterm256Rgb(int index) {
  if (index >= 232) {
    const auto level = static_cast<uint8_t>(8 + 10 * (index - 232));
    return {level, level, level};
  }
  constexpr uint8_t kCubeLevels[6] = {0, 95, 135, 175, 215, 255};
  const int cube = index - 16;
  return {kCubeLevels[cube / 36], kCubeLevels[cube / 6 % 6], kCubeLevels[cube % 6]};
}
