#pragma once
// The texts in the language the user reads. Until a translation is set, and
// for every text it leaves out, a text is the program's own Russian, in
// exactly the characters the screen has always shown. A text is UTF-8 whose
// every character takes one cell: a translation longer than
// kTranslationLimit bytes, or holding a character that is not one column
// wide, is not taken.

#include <cstddef>
#include <string_view>

#include "platform/console/program_texts.h"

inline constexpr std::size_t kTranslationLimit = 640;

// The text as the console shows it, one character a cell.
std::string_view ScreenText(TextId id);

// The same text, for notices written to the terminal past the console.
std::string_view NoticeText(TextId id);

// Why a translation cannot be shown; `code` is the character at fault.
struct TranslationFault {
  enum class Kind {
    kNone,
    kTooLong,   // more than kTranslationLimit bytes
    kNotUtf8,   // a byte that starts no UTF-8 character
    kControl,   // a control character other than the line end
    kWide,      // a character a terminal shows two columns wide
    kNoColumn,  // a combining mark, a zero-width or unassigned character
  };
  Kind kind = Kind::kNone;
  char32_t code = 0;
  explicit operator bool() const { return kind != Kind::kNone; }
};

// The first fault of `utf8` as a translation; none when it can be taken.
TranslationFault CheckTranslation(std::string_view utf8);

// Takes `utf8` as the text's translation; false (and the text stays as it
// was) when CheckTranslation finds a fault.
bool SetTranslation(TextId id, std::string_view utf8);

// The text back to Russian.
void DropTranslation(TextId id);

// Every text back to Russian.
void DropAllTranslations();

bool IsTranslated(TextId id);
