#include "platform/console/outside_text.h"

#include <cstdint>

#include "platform/console/utf8_text.h"

namespace {

// The code points that may not be shown, as closed ranges.
struct Range {
  char32_t first, last;
};
constexpr Range kRefused[] = {
    {0x00, 0x1F},      // C0
    {0x7F, 0x9F},      // DEL and C1
    {0x202A, 0x202E},  // embeddings and overrides
    {0x2066, 0x2069},  // isolates
};

bool Refused(char32_t code) {
  for (const Range& range : kRefused)
    if (code >= range.first && code <= range.last) return true;
  return false;
}

}  // namespace

std::string CleanOutsideText(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = 0;
    std::size_t length = 0;
    if (!DecodeUtf8At(text, at, code, length)) {
      clean += '?';  // each byte that starts no well-formed sequence
      ++at;
      continue;
    }
    if (Refused(code)) {
      clean += '?';
    } else {
      clean.append(text.substr(at, length));
    }
    at += length;
  }
  return clean;
}
