#pragma once
// Code page 866 as the VGA text screen shows it. Every one of the 256 codes is a
// glyph, the control range included: code 16 is "►", code 254 is "■". The
// console's byte writes (typed keys, a text's bytes below 128) and the key
// decoder both use this one table.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr char32_t kCp866Glyphs[256] = {
    // 0x00-0x1F: the PC's glyphs for the control codes (0 shows as a blank)
    U' ',
    U'☺',
    U'☻',
    U'♥',
    U'♦',
    U'♣',
    U'♠',
    U'•',
    U'◘',
    U'○',
    U'◙',
    U'♂',
    U'♀',
    U'♪',
    U'♫',
    U'☼',
    U'►',
    U'◄',
    U'↕',
    U'‼',
    U'¶',
    U'§',
    U'▬',
    U'↨',
    U'↑',
    U'↓',
    U'→',
    U'←',
    U'∟',
    U'↔',
    U'▲',
    U'▼',
    // 0x20-0x7E: ASCII; 0x7F: house
    U' ',
    U'!',
    U'"',
    U'#',
    U'$',
    U'%',
    U'&',
    U'\'',
    U'(',
    U')',
    U'*',
    U'+',
    U',',
    U'-',
    U'.',
    U'/',
    U'0',
    U'1',
    U'2',
    U'3',
    U'4',
    U'5',
    U'6',
    U'7',
    U'8',
    U'9',
    U':',
    U';',
    U'<',
    U'=',
    U'>',
    U'?',
    U'@',
    U'A',
    U'B',
    U'C',
    U'D',
    U'E',
    U'F',
    U'G',
    U'H',
    U'I',
    U'J',
    U'K',
    U'L',
    U'M',
    U'N',
    U'O',
    U'P',
    U'Q',
    U'R',
    U'S',
    U'T',
    U'U',
    U'V',
    U'W',
    U'X',
    U'Y',
    U'Z',
    U'[',
    U'\\',
    U']',
    U'^',
    U'_',
    U'`',
    U'a',
    U'b',
    U'c',
    U'd',
    U'e',
    U'f',
    U'g',
    U'h',
    U'i',
    U'j',
    U'k',
    U'l',
    U'm',
    U'n',
    U'o',
    U'p',
    U'q',
    U'r',
    U's',
    U't',
    U'u',
    U'v',
    U'w',
    U'x',
    U'y',
    U'z',
    U'{',
    U'|',
    U'}',
    U'~',
    U'⌂',
    // 0x80-0xAF: А-Я, а-п
    U'А',
    U'Б',
    U'В',
    U'Г',
    U'Д',
    U'Е',
    U'Ж',
    U'З',
    U'И',
    U'Й',
    U'К',
    U'Л',
    U'М',
    U'Н',
    U'О',
    U'П',
    U'Р',
    U'С',
    U'Т',
    U'У',
    U'Ф',
    U'Х',
    U'Ц',
    U'Ч',
    U'Ш',
    U'Щ',
    U'Ъ',
    U'Ы',
    U'Ь',
    U'Э',
    U'Ю',
    U'Я',
    U'а',
    U'б',
    U'в',
    U'г',
    U'д',
    U'е',
    U'ж',
    U'з',
    U'и',
    U'й',
    U'к',
    U'л',
    U'м',
    U'н',
    U'о',
    U'п',
    // 0xB0-0xDF: shades, single and double box drawing, blocks
    U'░',
    U'▒',
    U'▓',
    U'│',
    U'┤',
    U'╡',
    U'╢',
    U'╖',
    U'╕',
    U'╣',
    U'║',
    U'╗',
    U'╝',
    U'╜',
    U'╛',
    U'┐',
    U'└',
    U'┴',
    U'┬',
    U'├',
    U'─',
    U'┼',
    U'╞',
    U'╟',
    U'╚',
    U'╔',
    U'╩',
    U'╦',
    U'╠',
    U'═',
    U'╬',
    U'╧',
    U'╨',
    U'╤',
    U'╥',
    U'╙',
    U'╘',
    U'╒',
    U'╓',
    U'╫',
    U'╪',
    U'┘',
    U'┌',
    U'█',
    U'▄',
    U'▌',
    U'▐',
    U'▀',
    // 0xE0-0xEF: р-я
    U'р',
    U'с',
    U'т',
    U'у',
    U'ф',
    U'х',
    U'ц',
    U'ч',
    U'ш',
    U'щ',
    U'ъ',
    U'ы',
    U'ь',
    U'э',
    U'ю',
    U'я',
    // 0xF0-0xFF: Ukrainian and Belarusian letters, symbols, the black square, no-break space
    U'Ё',
    U'ё',
    U'Є',
    U'є',
    U'Ї',
    U'ї',
    U'Ў',
    U'ў',
    U'°',
    U'∙',
    U'·',
    U'√',
    U'№',
    U'¤',
    U'■',
    U'\u00A0',
};

// The code page 866 byte whose glyph is `c`, or -1 when the code page has none.
// Printable ASCII maps to itself; the control-range glyphs are found last, so a
// blank is 32, never 0.
constexpr int Cp866FromUnicode(char32_t c) {
  if (c >= 0x20 && c <= 0x7E) return static_cast<int>(c);
  for (int code = 0x80; code < 0x100; ++code)
    if (kCp866Glyphs[code] == c) return code;
  for (int code = 1; code < 0x20; ++code)
    if (kCp866Glyphs[code] == c) return code;
  if (c == kCp866Glyphs[0x7F]) return 0x7F;
  return -1;
}

// Appends the UTF-8 form of `c` to `out`.
void AppendUtf8(std::string& out, char32_t c);

// Appends the glyph of code page 866 byte `code` to `out` in UTF-8.
inline void AppendCp866Glyph(std::string& out, uint8_t code) {
  AppendUtf8(out, kCp866Glyphs[code]);
}

// A text constant converted to code page 866 at compile time. The program's texts
// are written in UTF-8 in the source; `Cp866("...")` turns them into the bytes the
// console stores, and refuses to compile a character the code page lacks.
template <std::size_t N>
struct Cp866Text {
  char bytes[N]{};
  std::size_t length = 0;
  constexpr std::string_view View() const { return {bytes, length}; }
  constexpr operator std::string_view() const { return View(); }  // NOLINT: implicit by design
};

template <std::size_t N>
consteval Cp866Text<N> Cp866(const char (&utf8)[N]) {
  Cp866Text<N> text;
  std::size_t i = 0;
  while (i + 1 < N) {  // the last byte is the literal's terminating zero
    const auto lead = static_cast<unsigned char>(utf8[i]);
    char32_t c = 0;
    int extra = 0;
    if (lead < 0x80) {
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      c = lead & 0x1F;
      extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      c = lead & 0x0F;
      extra = 2;
    } else {
      throw "text constant holds a character outside code page 866";
    }
    for (int k = 1; k <= extra; ++k)
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += 1 + extra;
    const int code = Cp866FromUnicode(c);
    if (code < 0) throw "text constant holds a character outside code page 866";
    text.bytes[text.length++] = static_cast<char>(code);
  }
  return text;
}
