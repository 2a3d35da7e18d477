#include "platform/console/utf8_text.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/console/character_widths.h"

namespace {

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

template <std::size_t N>
bool InRanges(const CodeRange (&ranges)[N], char32_t code) {
  const auto after = std::upper_bound(std::begin(ranges), std::end(ranges), code,
                                      [](char32_t c, const CodeRange& r) { return c < r.first; });
  return after != std::begin(ranges) && code <= std::prev(after)->last;
}

// The length of the character at text[at]: its sequence's, or 1 for a byte
// that starts none.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  char32_t code = 0;
  std::size_t length = 0;
  return DecodeUtf8At(text, at, code, length) ? length : 1;
}

}  // namespace

bool DecodeUtf8At(std::string_view text, std::size_t at, char32_t& code, std::size_t& length) {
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

int Utf8Characters(std::string_view text) {
  int count = 0;
  for (std::size_t at = 0; at < text.size(); at += CharacterLength(text, at)) ++count;
  return count;
}

std::size_t Utf8PrefixBytes(std::string_view text, int count) {
  std::size_t at = 0;
  for (int passed = 0; passed < count && at < text.size(); ++passed)
    at += CharacterLength(text, at);
  return at;
}

bool TakesOneColumn(char32_t code) {
  return InRanges(kOneColumnRanges, code);
}

bool TakesTwoColumns(char32_t code) {
  return InRanges(kTwoColumnRanges, code);
}
