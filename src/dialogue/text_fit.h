#pragma once
// Whether every text, as the catalogue gives it, lets its box fit the 80 x 25
// screen. The build runs this over each shipped translation and fails on the
// first text that does not fit; the program runs it over whatever catalogue it
// finds and keeps its Russian for such a text.

#include <optional>

#include "platform/console/program_texts.h"

// The translated text to blame for the first box that would leave the
// screen, or a one-line text given line ends; none when everything fits.
std::optional<TextId> TextTooWide();
