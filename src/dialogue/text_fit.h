#pragma once
// Whether every text, as the catalogue gives it, lets its box fit the 80 x 25
// screen. The build runs this over each shipped translation and fails, naming
// every text that does not fit and by how much; the program runs it over
// whatever catalogues it finds and keeps its Russian for such a text.

#include <optional>
#include <string_view>

#include "dialogue/program_texts.h"

class DialogueTexts;

// The translated text to blame for the first box that would leave the
// screen, or a one-line text given line ends; none when everything fits.
std::optional<TextId> TextTooWide(const DialogueTexts& texts);

// Where a text stands on the screens, for the translator: "the title box on
// the first screen".
std::string_view TextPlace(TextId id);

// The most columns the text's widest line may take, its numbers filled in
// (255 takes three), for its box to fit with every other text as it stands
// now; 0 when it fits in no width.
int TextRoom(DialogueTexts& texts, TextId id);

// The columns the text's widest line takes with its numbers filled in.
int TextWidth(const DialogueTexts& texts, TextId id);

// The most lines the instruction text may have.
int HowToLineLimit();

// The first character of a text the picture's font has no glyph for (it
// would draw as "?"): only what the picture shows must pass this.
std::optional<char32_t> MissingGlyph(std::string_view text);
