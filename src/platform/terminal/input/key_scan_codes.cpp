// What the PC keyboard gives for each key alone and with Shift, Ctrl or Alt:
// the scan code (the console hands out 0, then the code), or a character code
// for Tab, Enter and Backspace. Cursor and editing keys ignore Shift.
#include "platform/terminal/input/key_sequences.h"

namespace {

struct PcKey {
  KeyEvent plain, shift, ctrl, alt;
};

constexpr KeyEvent S(uint8_t code) {
  return KeyEvent::Scan(code);
}
constexpr KeyEvent C(uint8_t code) {
  return KeyEvent::Character(code);
}

// Indexed by TerminalKey.
constexpr PcKey kPcKeys[] = {
    {S(0x3B), S(0x54), S(0x5E), S(0x68)},  // F1
    {S(0x3C), S(0x55), S(0x5F), S(0x69)},  // F2
    {S(0x3D), S(0x56), S(0x60), S(0x6A)},  // F3
    {S(0x3E), S(0x57), S(0x61), S(0x6B)},  // F4
    {S(0x3F), S(0x58), S(0x62), S(0x6C)},  // F5
    {S(0x40), S(0x59), S(0x63), S(0x6D)},  // F6
    {S(0x41), S(0x5A), S(0x64), S(0x6E)},  // F7
    {S(0x42), S(0x5B), S(0x65), S(0x6F)},  // F8
    {S(0x43), S(0x5C), S(0x66), S(0x70)},  // F9
    {S(0x44), S(0x5D), S(0x67), S(0x71)},  // F10
    {S(0x85), S(0x87), S(0x89), S(0x8B)},  // F11
    {S(0x86), S(0x88), S(0x8A), S(0x8C)},  // F12
    {S(0x47), S(0x47), S(0x77), S(0x97)},  // Home
    {S(0x48), S(0x48), S(0x8D), S(0x98)},  // Up
    {S(0x49), S(0x49), S(0x84), S(0x99)},  // PgUp
    {S(0x4B), S(0x4B), S(0x73), S(0x9B)},  // Left
    {S(0x4D), S(0x4D), S(0x74), S(0x9D)},  // Right
    {S(0x4F), S(0x4F), S(0x75), S(0x9F)},  // End
    {S(0x50), S(0x50), S(0x91), S(0xA0)},  // Down
    {S(0x51), S(0x51), S(0x76), S(0xA1)},  // PgDn
    {S(0x52), S(0x52), S(0x92), S(0xA2)},  // Ins
    {S(0x53), S(0x53), S(0x93), S(0xA3)},  // Del
    {C(9), S(0x0F), S(0x94), S(0xA5)},     // Tab
    {C(13), C(13), C(10), S(0x1C)},        // Enter: Ctrl+Enter is a line feed
    {C(8), C(8), C(8), S(0x0E)},           // Backspace: terminals send 0x08 for Ctrl+Backspace
};
static_assert(sizeof kPcKeys / sizeof kPcKeys[0] == static_cast<int>(TerminalKey::kBackspace) + 1);

}  // namespace

KeyEvent KeyWithModifiers(TerminalKey key, uint8_t modifiers) {
  const PcKey& pc = kPcKeys[static_cast<int>(key)];
  if (modifiers & modifier::kAlt) return pc.alt;
  if (modifiers & modifier::kCtrl) return pc.ctrl;
  if (modifiers & modifier::kShift) return pc.shift;
  return pc.plain;
}
