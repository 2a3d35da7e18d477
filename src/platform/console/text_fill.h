#pragma once
// A text with what the program puts in it: "%d" a number, "%3d" a number
// right-aligned in 3 columns, "%s" a text, "%%" a percent sign; "%2$d" takes
// the second value, so a translation may order them as its language needs.
// Anything else after "%" is kept as it stands, and a value the text does not
// ask for is left out: a catalogue cannot make the program read past its values.

#include <cstddef>
#include <initializer_list>
#include <string_view>

struct TextValue {
  // Implicit by design, so a call reads FillText(text, {start, end}).
  // cppcheck-suppress noExplicitConstructor
  TextValue(long long n) : number(n), isNumber(true) {}  // NOLINT
  // cppcheck-suppress noExplicitConstructor
  TextValue(int n) : number(n), isNumber(true) {}  // NOLINT
  // cppcheck-suppress noExplicitConstructor
  TextValue(std::string_view t) : text(t) {}  // NOLINT
  long long number = 0;
  std::string_view text;
  bool isNumber = false;
};

// The filled text, in fixed room; what does not fit is cut.
struct FilledText {
  static constexpr std::size_t kLimit = 512;
  char bytes[kLimit];
  std::size_t length = 0;
  std::string_view View() const { return {bytes, length}; }
  operator std::string_view() const { return View(); }  // NOLINT: implicit by design
};

FilledText FillText(std::string_view text, std::initializer_list<TextValue> values);
