#pragma once
// How many colours the terminal is sent: the one choice the renderer, the SGR
// writer and the cell picture share.

enum class ColourMode { kAnsi16, kIndexed256, kTrueColour };

// COLORTERM truecolor/24bit gives true colour, a TERM naming 256 colours gives
// the indexed palette, anything else the 16 ANSI colours. Either may be null.
ColourMode ColourModeFromEnvironment(const char* term, const char* colorterm);
