/*
 * Translates between key events and a readable script in which plain characters stand for
 * themselves and other keys are named in angle brackets, as in "ab<Enter>". ParseKeys reads UTF-8
 * text and passes each bracketed name to LookUp; KeyName goes the other way, and KeyNames joins
 * its results. Both directions search the same tables, so a key added there is readable and
 * writable at once. Keys without a name fall back to a hexadecimal form, which keeps every
 * character and scan code expressible.
 */
#include "platform/console/key_names.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "platform/console/cp866.h"

namespace {

struct NamedKey {
  const char* name;
  KeyEvent key;
};

constexpr KeyEvent C(uint8_t c) {
  return KeyEvent::Character(c);
}
constexpr KeyEvent S(uint8_t s) {
  return KeyEvent::Scan(s);
}

// Where a key has two names, the first is the one KeyName gives.
// Unformatted: a row of keys a line, as the keyboard groups them.
// clang-format off
constexpr NamedKey kNamedKeys[] = {
    {"Break", KeyEvent::Break()},
    {"Enter", C(13)}, {"Esc", C(27)}, {"BS", C(8)}, {"Tab", C(9)}, {"LF", C(10)}, {"lt", C('<')},
    {"Space", C(' ')},
    // Editing and cursor keys: plain, Ctrl, Alt
    {"Home", S(0x47)}, {"Up", S(0x48)}, {"PgUp", S(0x49)}, {"Left", S(0x4B)}, {"Right", S(0x4D)},
    {"End", S(0x4F)}, {"Down", S(0x50)}, {"PgDn", S(0x51)}, {"Ins", S(0x52)}, {"Del", S(0x53)},
    {"C-Home", S(0x77)}, {"C-Up", S(0x8D)}, {"C-PgUp", S(0x84)}, {"C-Left", S(0x73)},
    {"C-Right", S(0x74)}, {"C-End", S(0x75)}, {"C-Down", S(0x91)}, {"C-PgDn", S(0x76)},
    {"C-Ins", S(0x92)}, {"C-Del", S(0x93)},
    {"A-Home", S(0x97)}, {"A-Up", S(0x98)}, {"A-PgUp", S(0x99)}, {"A-Left", S(0x9B)},
    {"A-Right", S(0x9D)}, {"A-End", S(0x9F)}, {"A-Down", S(0xA0)}, {"A-PgDn", S(0xA1)},
    {"A-Ins", S(0xA2)}, {"A-Del", S(0xA3)},
    {"S-Tab", S(0x0F)}, {"C-Tab", S(0x94)}, {"A-Tab", S(0xA5)},
    {"C-Space", S(0x03)}, {"A-BS", S(0x0E)}, {"A-Enter", S(0x1C)},
    {"A--", S(0x82)}, {"A-=", S(0x83)},
    {"F11", S(0x85)}, {"F12", S(0x86)}, {"S-F11", S(0x87)}, {"S-F12", S(0x88)},
    {"C-F11", S(0x89)}, {"C-F12", S(0x8A)}, {"A-F11", S(0x8B)}, {"A-F12", S(0x8C)},
};
// clang-format on

// F1..F10 with a modifier prefix: the first scan code of each run.
struct FunctionRow {
  const char* prefix;
  uint8_t f1;
};
// Each run is ten consecutive codes, so the plain keys take 0x3B..0x44.
constexpr FunctionRow kFunctionRows[] = {{"", 0x3B}, {"S-", 0x54}, {"C-", 0x5E}, {"A-", 0x68}};

// Alt+letter scan codes follow the rows of the keyboard.
constexpr const char* kLetterRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
// Start codes match kLetterRows by index: "d" is third in the second row, so Alt+d is 0x1E + 2 =
// 0x20.
constexpr uint8_t kLetterRowStart[] = {0x10, 0x1E, 0x2C};
constexpr const char kDigitRow[] = "1234567890";  // Alt+digits: 0x78..0x81

// Takes the name without its brackets and tries the fixed table first, then the computed families,
// then the hexadecimal forms. Names are case-sensitive; nullopt means that none matched.
std::optional<KeyEvent> LookUp(std::string_view name) {
  const auto named = std::find_if(std::begin(kNamedKeys), std::end(kNamedKeys),
                                  [&](const NamedKey& k) { return name == k.name; });
  if (named != std::end(kNamedKeys)) return named->key;
  for (const FunctionRow& row : kFunctionRows) {
    const std::string prefix = std::string(row.prefix) + "F";
    if (name.substr(0, prefix.size()) != prefix) continue;
    const std::string_view number = name.substr(prefix.size());
    // "S-F3" gives 0x54 + 3 - 1 = 0x56. The number is compared as text, so "F03" is not accepted;
    // F11 and F12 lie outside the runs and were found in the table above.
    for (int n = 1; n <= 10; ++n)
      if (number == std::to_string(n)) return S(static_cast<uint8_t>(row.f1 + n - 1));
  }
  // Ctrl with a letter is a character, not a scan code: "C-a" is 1 and "C-z" is 26.
  if (name.size() == 3 && name.substr(0, 2) == "C-" && name[2] >= 'a' && name[2] <= 'z')
    return C(static_cast<uint8_t>(name[2] - 'a' + 1));
  if (name.size() == 3 && name.substr(0, 2) == "A-") {
    for (int row = 0; row < 3; ++row)
      for (int i = 0; kLetterRows[row][i] != 0; ++i)
        if (kLetterRows[row][i] == name[2])
          return S(static_cast<uint8_t>(kLetterRowStart[row] + i));
    // The zero stands last in the row, so Alt+0 is 0x78 + 9 = 0x81.
    for (int i = 0; i < 10; ++i)
      if (kDigitRow[i] == name[2]) return S(static_cast<uint8_t>(0x78 + i));
  }
  unsigned code = 0;
  char tail = 0;
  // sscanf needs a terminating zero, which a view into the script does not have.
  const std::string text(name);
  // The %c catches anything after the number: "char:4F" converts one value and is accepted,
  // "char:4Fx" converts two and is refused.
  if (std::sscanf(text.c_str(), "char:%2x%c", &code, &tail) == 1)
    return C(static_cast<uint8_t>(code));
  if (std::sscanf(text.c_str(), "scan:%2x%c", &code, &tail) == 1)
    return S(static_cast<uint8_t>(code));
  return std::nullopt;
}

// "<" body ">", built by appending (g++ 12 warns falsely on chains of string +).
std::string Bracketed(std::string_view prefix, std::string_view body = {}) {
  std::string name = "<";
  name.append(prefix).append(body) += '>';
  return name;
}

}  // namespace

// Throws std::invalid_argument at the first part it cannot read, so a caller never gets half a
// script. A literal '<' has to be written "<lt>", because the bare character opens a name.
std::vector<KeyEvent> ParseKeys(std::string_view script) {
  std::vector<KeyEvent> keys;
  std::size_t i = 0;
  while (i < script.size()) {
    const auto lead = static_cast<unsigned char>(script[i]);
    if (lead == '<') {
      const std::size_t close = script.find('>', i + 2);  // "<->" style names need one character
      // A lone '<' at the end of the script also lands here, as the search then starts past the
      // end and finds nothing.
      if (close == std::string_view::npos) throw std::invalid_argument("unclosed key name");
      const std::optional<KeyEvent> key = LookUp(script.substr(i + 1, close - i - 1));
      if (!key)
        throw std::invalid_argument("unknown key name: " +
                                    std::string(script.substr(i, close - i + 1)));
      keys.push_back(*key);
      i = close + 1;
      continue;
    }
    int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : 3;
    // i + extra is the character's last byte; it must lie inside the script before the loop below
    // reads that far.
    if (extra > 0 && i + extra >= script.size())
      throw std::invalid_argument("truncated UTF-8 in key script");
    // The mask keeps the lead byte's payload bits. For "я", bytes D1 8F, it leaves 0x11, and the
    // next byte makes it 0x44F, which code page 866 holds at 0xEF.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k)
      c = (c << 6) | (static_cast<unsigned char>(script[i + k]) & 0x3F);
    i += 1 + extra;
    // A raw line break or tab in the script is refused too, since the table holds pictures for the
    // control codes, not the codes themselves; such keys are written "<LF>" or "<Tab>".
    const int code = Cp866FromUnicode(c);
    if (code < 0) throw std::invalid_argument("character outside code page 866 in key script");
    keys.push_back(C(static_cast<uint8_t>(code)));
  }
  return keys;
}

std::string KeyName(KeyEvent key) {
  // Space is passed over so that it comes out as a plain blank further down, though ParseKeys
  // accepts "<Space>" as well.
  const auto named = std::find_if(
      std::begin(kNamedKeys), std::end(kNamedKeys),
      [&](const NamedKey& k) { return k.key == key && std::string_view(k.name) != "Space"; });
  if (named != std::end(kNamedKeys)) return Bracketed(named->name);
  char name[16];
  if (key.kind == KeyEvent::Kind::kCharacter) {
    const uint8_t c = key.code;
    // Enter, Tab, BS and LF fall in this range but have already left with their table names; code
    // 3 becomes "<C-c>".
    if (c >= 1 && c <= 26) return Bracketed("C-", std::string(1, static_cast<char>('a' + c - 1)));
    if (c >= 32 && c != 0x7F) {
      std::string glyph;
      AppendCp866Glyph(glyph, c);
      // 0xFF is the no-break space, which would look like an ordinary blank in a script, so it
      // takes the hexadecimal form.
      if (c != 0xFF) return glyph;
    }
    std::snprintf(name, sizeof name, "<char:%02X>", c);
    return name;
  }
  // Only scan codes come this far, as Break is in the table. Code 0x56 lies in the run from 0x54,
  // so it is named "<S-F3>", the reverse of LookUp.
  for (const FunctionRow& row : kFunctionRows)
    if (key.code >= row.f1 && key.code < row.f1 + 10)
      return Bracketed(std::string(row.prefix) + 'F', std::to_string(key.code - row.f1 + 1));
  for (int row = 0; row < 3; ++row)
    for (int i = 0; kLetterRows[row][i] != 0; ++i)
      if (key.code == kLetterRowStart[row] + i)
        return Bracketed("A-", std::string(1, kLetterRows[row][i]));
  if (key.code >= 0x78 && key.code <= 0x81)
    return Bracketed("A-", std::string(1, kDigitRow[key.code - 0x78]));
  std::snprintf(name, sizeof name, "<scan:%02X>", key.code);
  return name;
}

std::string KeyNames(const std::vector<KeyEvent>& keys) {
  std::string names;
  // No separator is needed: the '<' key is itself written "<lt>", so a bare '<' in the result
  // always opens a name.
  for (const KeyEvent& key : keys) names += KeyName(key);
  return names;
}
