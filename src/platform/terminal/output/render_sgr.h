#pragma once
// SGR for the console's attribute byte in one terminal colour mode. Only the
// parts that differ from what the terminal already has are sent.

#include <cstdint>
#include <string>

#include "platform/terminal/output/colour_mode.h"

inline constexpr int kAttributeUnknown = -1;

// Attributes off and the whole terminal erased, the cursor at the top left.
inline constexpr char kClearAll[] = "\x1b[0m\x1b[H\x1b[2J";
inline constexpr char kHideCursor[] = "\x1b[?25l";

// Appends one SGR sequence taking the terminal from `shown` (an attribute, or
// kAttributeUnknown) to `wanted`; nothing when they are equal. From an unknown
// state it starts with 0, so no attribute the console lacks stays on.
void AppendAttributeChange(std::string& out, ColourMode mode, int shown, uint8_t wanted);

// Appends the decimal digits of `value` (0 and up).
void AppendNumber(std::string& out, int value);

// What goes between the parameters before a background colour and the
// background's own: ';', but in true colour the background starts an SGR of
// its own. mlterm 3.9 drops or misreads a 24-bit background that follows a
// 24-bit foreground in one SGR (black comes out as its white default), and
// every terminal takes two sequences alike.
void AppendBeforeBackground(std::string& out, ColourMode mode);

// The SGR parameters (no ESC [ or m) of VGA colour `vga` as foreground or background.
void AppendColour(std::string& out, ColourMode mode, int vga, bool background);

// CUP to 1-based `column` and `row`.
void AppendCursorPosition(std::string& out, int column, int row);
