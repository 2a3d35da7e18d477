#include "platform/console/outside_text.h"

#include <cstdint>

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

// One UTF-8 lead byte: how many bytes follow it and the smallest code point
// its length may hold (so overlong forms are refused).
struct Lead {
  int following;
  char32_t least;
  uint8_t valueMask;
};

bool LeadOf(uint8_t byte, Lead& lead) {
  if (byte < 0x80) {
    lead = {0, 0, 0x7F};
  } else if (byte >= 0xC2 && byte <= 0xDF) {
    lead = {1, 0x80, 0x1F};
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    lead = {2, 0x800, 0x0F};
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    lead = {3, 0x10000, 0x07};
  } else {
    return false;  // a continuation byte, C0/C1 (always overlong) or F5-FF
  }
  return true;
}

// The code point of the well-formed sequence at text[at], with its length in
// `length`; false when the byte there starts none.
bool DecodeAt(std::string_view text, std::size_t at, char32_t& code, std::size_t& length) {
  const auto first = static_cast<uint8_t>(text[at]);
  Lead lead{};
  if (!LeadOf(first, lead)) return false;
  if (text.size() - at <= static_cast<std::size_t>(lead.following)) return false;
  code = first & lead.valueMask;
  for (int i = 1; i <= lead.following; ++i) {
    const auto next = static_cast<uint8_t>(text[at + static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) return false;
    code = (code << 6) | (next & 0x3F);
  }
  if (code < lead.least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
  length = static_cast<std::size_t>(lead.following) + 1;
  return true;
}

}  // namespace

std::string CleanOutsideText(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = 0;
    std::size_t length = 0;
    if (!DecodeAt(text, at, code, length)) {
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
