#pragma once
// A table of texts in the language the user reads. Until a translation is
// set, and for every text it leaves out, a text is the program's own Russian,
// in exactly the characters the screen has always shown. A text is UTF-8
// whose every character takes one cell: a translation longer than
// kTranslationLimit bytes, or holding a character that is not one column
// wide, is not taken.
//
// The catalogue is an object its run owns and hands on: two runs in one
// process (tests, the page's restarts) each read their own. The table's
// Russian texts, which are also their keys, are the caller's; the catalogue
// knows them only as a list.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/cp866.h"

inline constexpr std::size_t kTranslationLimit = 640;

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

class MessageCatalogue {
 public:
  // `russian`: the texts in their table's order; the table outlives the catalogue.
  explicit MessageCatalogue(std::span<const std::string_view> russian);

  int Count() const { return static_cast<int>(russian_.size()); }
  // The program's own text, also its key in a catalogue file.
  std::string_view Russian(int index) const { return russian_[Index(index)]; }
  // The text as the screen shows it, one character a cell.
  std::string_view Text(int index) const;
  // Takes `utf8` as the text's translation; false (and the text stays as it
  // was) when CheckTranslation finds a fault.
  [[nodiscard]] bool SetTranslation(int index, std::string_view utf8);
  void DropTranslation(int index);  // the text back to Russian
  void DropAllTranslations();
  bool IsTranslated(int index) const { return taken_[Index(index)]; }

 private:
  static std::size_t Index(int index) { return static_cast<std::size_t>(index); }

  std::span<const std::string_view> russian_;
  std::vector<std::string> translations_;
  std::vector<bool> taken_;
};

// Whether every text holds only what code page 866 shows, as the Russian
// texts always have: each table checks its own at compile time.
consteval bool InCodePage866(std::span<const std::string_view> texts) {
  for (std::string_view text : texts) {
    for (std::size_t i = 0; i < text.size();) {
      const auto lead = static_cast<unsigned char>(text[i]);
      char32_t c = lead;
      std::size_t extra = 0;
      if ((lead & 0xE0) == 0xC0) {
        c = lead & 0x1F;
        extra = 1;
      } else if ((lead & 0xF0) == 0xE0) {
        c = lead & 0x0F;
        extra = 2;
      } else if (lead >= 0x80) {
        return false;
      }
      for (std::size_t k = 1; k <= extra; ++k)
        c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
      i += 1 + extra;
      if (c != U'\n' && (c < 0x20 || Cp866FromUnicode(c) < 0)) return false;
    }
  }
  return true;
}
