#pragma once
// Terminal output for a locale whose character set is not UTF-8 (KOI8-R,
// CP866, CP1251, ISO-8859-5 ...). Everything the program writes is UTF-8; a
// converter built once for the terminal's set turns each character into its
// byte there, or into a plain ASCII stand-in where the set has none:
//
//   ► '>'   ◄ '<'   ▲ '^'   ▼ 'v'   → '>'   ← '<'   ↑ '^'   ↓ 'v'
//   ─ ═ '-'   │ ║ '|'   every other box-drawing line '+'
//   ░ ▒ ▓ █ ▄ ▌ ▐ ▀ ■ '#'   no-break space ' '   anything else '?'
//
// ASCII, and so every escape sequence, passes through unchanged; a buffer that
// is ASCII only (picture data, cursor moves) is not even copied.

#include <iconv.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

// The stand-in for a character that the terminal's set lacks.
char AsciiStandIn(char32_t c);

// True when output goes to the terminal as UTF-8, unconverted: a UTF-8 set, no
// name at all, or the C/POSIX locale's ASCII. Terminals run under LANG=C are
// nearly always UTF-8 ones, so ASCII is taken as "not set" rather than believed.
bool CharsetTakesUtf8(const char* codeset);

class OutputCharset {
 public:
  // For the set as nl_langinfo(CODESET) or iconv names it; see Usable().
  explicit OutputCharset(const char* codeset);
  ~OutputCharset();
  OutputCharset(const OutputCharset&) = delete;
  OutputCharset& operator=(const OutputCharset&) = delete;

  // False when iconv does not know the set; Convert then gives stand-ins only.
  bool Usable() const { return toSet_ != reinterpret_cast<iconv_t>(-1); }

  // `utf8` in the terminal's set. An ASCII-only buffer comes back as it is;
  // otherwise the result lives in a buffer that the next call reuses. Bytes
  // that are not UTF-8 become '?'.
  std::string_view Convert(std::string_view utf8);

 private:
  const std::string& Encoded(char32_t c);

  iconv_t toSet_;
  std::unordered_map<char32_t, std::string> encoded_;  // every character met so far
  std::string converted_;
};

// Sets LC_CTYPE from the environment and returns the converter its character
// set needs, or null when the terminal takes UTF-8 (or the set is unknown).
std::unique_ptr<OutputCharset> OutputCharsetForLocale();
