#include "platform/terminal/input/key_alt_layout.h"

#include <string_view>

namespace {

// Each row of the keyboard runs through consecutive scan codes from `first`.
// The strings give what the row's keys type: plain, shifted, and the Russian
// letters on them (shorter where a key has none).
struct KeyRow {
  uint8_t first;
  std::u32string_view plain, shifted, russian, russianShifted;
};

constexpr KeyRow kKeyRows[] = {
    {0x78, U"1234567890-=", U"!@#$%^&*()_+", U"", U""},
    {0x10, U"qwertyuiop[]", U"QWERTYUIOP{}", U"йцукенгшщзхъ", U"ЙЦУКЕНГШЩЗХЪ"},
    {0x1E, U"asdfghjkl;'`", U"ASDFGHJKL:\"~", U"фывапролджэё", U"ФЫВАПРОЛДЖЭЁ"},
    {0x2B, U"\\zxcvbnm,./", U"|ZXCVBNM<>?", U"\\ячсмитьбю", U"|ЯЧСМИТЬБЮ"},
};

}  // namespace

std::optional<KeyEvent> AltKeyForCharacter(char32_t c) {
  if (c == U' ') return KeyEvent::Character(' ');  // Alt+Space gives the blank itself
  for (const KeyRow& row : kKeyRows)
    for (std::u32string_view keys : {row.plain, row.shifted, row.russian, row.russianShifted}) {
      const std::size_t at = keys.find(c);
      if (at != std::u32string_view::npos)
        return KeyEvent::Scan(static_cast<uint8_t>(row.first + at));
    }
  return std::nullopt;
}
