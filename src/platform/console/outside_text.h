#pragma once
// Text that did not come from the program itself (environment values, file
// and folder names, file contents, the system's error texts) is cleaned here
// before any of it is shown, on the terminal or on standard error. A byte of
// it must not act on the terminal: a lone 0x9B is CSI to a terminal that obeys
// 8-bit controls, an ESC starts any sequence, and U+202E turns the rest of the
// line around.

#include <string>
#include <string_view>

// `text` with every invalid UTF-8 byte, every C0 control, DEL, every C1
// control (the lone byte 0x80-0x9F is invalid UTF-8; U+0080-U+009F in its
// two-byte form) and every bidirectional control (U+202A-U+202E,
// U+2066-U+2069) replaced by one '?'. Everything else passes unchanged.
std::string CleanOutsideText(std::string_view text);
