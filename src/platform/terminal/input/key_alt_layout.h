#pragma once
// Alt with a character key: terminals send ESC and the character, the PC
// keyboard gives the key's scan code. Shifted characters give the same key
// (Alt counts before Shift), and Cyrillic letters the key that carries them in
// the ЙЦУКЕН layout.

#include <optional>

#include "platform/console/key_event.h"

std::optional<KeyEvent> AltKeyForCharacter(char32_t c);
