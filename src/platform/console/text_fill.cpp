#include "platform/console/text_fill.h"

#include <cstdio>

#include "platform/console/utf8_text.h"

namespace {

// What does not fit is cut before the first character that would not fit
// whole, so the text stays UTF-8.
void Append(FilledText& out, std::string_view piece) {
  std::size_t taken = 0;
  for (std::size_t next; taken < piece.size(); taken = next) {
    next = taken + Utf8PrefixBytes(piece.substr(taken), 1);
    if (out.length + next > FilledText::kLimit) break;
  }
  piece.copy(out.bytes + out.length, taken);
  out.length += taken;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads a run of digits at `text[i]` (at most two), moving i past them; -1 when none.
int ReadCount(std::string_view text, std::size_t& i) {
  // Starting at -1 keeps "no digits" apart from a written 0.
  int count = -1;
  for (int taken = 0; taken < 2 && i < text.size() && IsDigit(text[i]); ++taken, ++i)
    count = (count < 0 ? 0 : count * 10) + (text[i] - '0');
  return count;
}

}  // namespace

FilledText FillText(std::string_view text, std::initializer_list<TextValue> values) {
  FilledText out;
  std::size_t nextValue = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '%') {
      Append(out, text.substr(i, 1));
      ++i;
      continue;
    }
    const std::size_t start = i++;
    if (i < text.size() && text[i] == '%') {
      Append(out, "%");
      ++i;
      continue;
    }
    std::size_t position = nextValue;
    std::size_t j = i;
    const int first = ReadCount(text, j);
    int width = 0;
    if (first > 0 && j < text.size() && text[j] == '$') {
      position = static_cast<std::size_t>(first - 1);
      ++j;
      width = ReadCount(text, j);
    } else {
      width = first;
    }
    const char kind = j < text.size() ? text[j] : '\0';
    const bool known = kind == 'd' || kind == 's';
    if (!known || position >= values.size() ||
        (values.begin()[position].isNumber != (kind == 'd'))) {
      Append(out, text.substr(start, j - start));  // kept as it stands
      i = j;
      continue;
    }
    const TextValue& value = values.begin()[position];
    char digits[24];  // cppcheck-suppress variableScope ; `shown` may point into it
    std::string_view shown = value.text;
    if (value.isNumber) {
      const int n = std::snprintf(digits, sizeof digits, "%lld", value.number);
      shown = std::string_view(digits, static_cast<std::size_t>(n));
    }
    for (int pad = width - Utf8Characters(shown); pad > 0; --pad) Append(out, " ");
    Append(out, shown);
    nextValue = position + 1;
    i = j + 1;
  }
  return out;
}
