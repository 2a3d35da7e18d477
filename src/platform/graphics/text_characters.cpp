#include "platform/graphics/text_characters.h"

#include <algorithm>
#include <cstdint>

#include "platform/console/cp866.h"

namespace {

// How many continuation bytes follow a lead byte; -1: the byte leads nothing.
int ContinuationCount(uint8_t lead) {
  if (lead < 0x80) return 0;
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return -1;
}

}  // namespace

char32_t NextCharacter(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<uint8_t>(text[at]);
  const int extra = ContinuationCount(lead);
  if (extra == 0) return text[at++] & 0x7F;
  if (extra < 0 || at + extra >= text.size()) {
    ++at;
    return kNotACharacter;
  }
  char32_t c = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto next = static_cast<uint8_t>(text[at + k]);
    if ((next & 0xC0) != 0x80) {
      ++at;
      return kNotACharacter;
    }
    c = (c << 6) | (next & 0x3F);
  }
  // Overlong forms and surrogates are no characters.
  constexpr char32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
  if (c < kLeast[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
    ++at;
    return kNotACharacter;
  }
  at += 1 + extra;
  return c;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) NextCharacter(text, at);
  return count;
}

std::string KeptText(const PictureText& text) {
  std::string kept;
  for (int k = 0; k < std::min<int>(text.length, kPictureTextLength); ++k)
    AppendUtf8(kept, text.text[k]);
  return kept;
}
