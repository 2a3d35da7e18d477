#pragma once
// The texts in the language the user reads. Until a translation is set, and
// for every text it leaves out, a text is the program's own Russian, in
// exactly the bytes the screen has always shown. Translations are kept in
// fixed room: a text longer than kTranslationLimit bytes, or one holding a
// character code page 866 lacks, is not taken.

#include <cstddef>
#include <string_view>

#include "platform/console/program_texts.h"

inline constexpr std::size_t kTranslationLimit = 320;

// The text as the console shows it: code page 866 bytes.
std::string_view ScreenText(TextId id);

// The text in UTF-8, for notices written to the terminal past the console.
std::string_view NoticeText(TextId id);

// Takes `utf8` as the text's translation; false (and the text stays as it
// was) when it is too long or has a character outside code page 866.
bool SetTranslation(TextId id, std::string_view utf8);

// The text back to Russian.
void DropTranslation(TextId id);

// Every text back to Russian.
void DropAllTranslations();

bool IsTranslated(TextId id);

// Code page 866 bytes of UTF-8 `utf8` into `out` (room for utf8.size() bytes);
// their count, or -1 when `utf8` is not UTF-8 or has a character the code page
// lacks.
int Cp866FromUtf8(std::string_view utf8, char* out);
