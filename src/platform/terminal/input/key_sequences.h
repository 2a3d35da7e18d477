#pragma once
// The byte sequences terminals send for keys without a character code: one
// table, one row per sequence, grouped by the terminal family that sends it.
// A row names the key and the modifiers the terminal reported; the PC scan code
// comes from those (KeyWithModifiers), so an ESC in front can add Alt.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/console/key_event.h"

// clang-format off
enum class TerminalKey : uint8_t {
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kHome, kUp, kPgUp, kLeft, kRight, kEnd, kDown, kPgDn, kIns, kDel,
  kTab, kEnter, kBackspace,
};
// clang-format on

// Modifier bits as xterm counts them (its parameter is 1 + these).
namespace modifier {
inline constexpr uint8_t kShift = 1;
inline constexpr uint8_t kAlt = 2;
inline constexpr uint8_t kCtrl = 4;
}  // namespace modifier

struct KeySequence {
  std::string_view bytes;  // from the ESC on
  TerminalKey key;
  uint8_t modifiers;
};

std::span<const KeySequence> KeySequences();

// The row whose bytes are exactly `bytes`, or nullptr.
const KeySequence* FindKeySequence(std::string_view bytes);

// The key the PC keyboard gives for `key` with `modifiers`; of several
// modifiers Alt counts first, then Ctrl, then Shift.
KeyEvent KeyWithModifiers(TerminalKey key, uint8_t modifiers);
