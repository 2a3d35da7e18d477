#pragma once
// One key as the console sees it: a character code, a key without one (given by
// its PC BIOS scan code, which the console hands out as 0 and then the code), or
// Ctrl+Break.

#include <cstdint>

struct KeyEvent {
  enum class Kind : uint8_t { kCharacter, kScan, kBreak };
  Kind kind = Kind::kCharacter;
  uint8_t code = 0;

  static constexpr KeyEvent Character(uint8_t c) { return {Kind::kCharacter, c}; }
  static constexpr KeyEvent Scan(uint8_t s) { return {Kind::kScan, s}; }
  static constexpr KeyEvent Break() { return {Kind::kBreak, 0}; }
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// Scan codes the program and its tests name.
namespace scan {
inline constexpr uint8_t kF1 = 0x3B;  // F1..F10 are 0x3B..0x44
inline constexpr uint8_t kF11 = 0x85;
inline constexpr uint8_t kF12 = 0x86;
inline constexpr uint8_t kHome = 0x47;
inline constexpr uint8_t kUp = 0x48;
inline constexpr uint8_t kPgUp = 0x49;
inline constexpr uint8_t kLeft = 0x4B;
inline constexpr uint8_t kRight = 0x4D;
inline constexpr uint8_t kEnd = 0x4F;
inline constexpr uint8_t kDown = 0x50;
inline constexpr uint8_t kPgDn = 0x51;
inline constexpr uint8_t kIns = 0x52;
inline constexpr uint8_t kDel = 0x53;
inline constexpr uint8_t kShiftTab = 0x0F;
}  // namespace scan
