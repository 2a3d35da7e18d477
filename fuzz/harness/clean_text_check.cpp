/*
 * Walks the text one sequence at a time: the bytes at an offset are matched against the table, the
 * matched bytes are tested for being a control, and the walk moves on by the matched length. The
 * first fault ends it, so the result names one offset even when more faults follow.
 */
#include "harness/clean_text_check.h"

#include <cstdint>

namespace {

// Well-formed UTF-8 sequences: the lead byte's range, then the range of each
// byte after it.
struct ByteRange {
  uint8_t low, high;
};
struct SequenceShape {
  ByteRange bytes[4];
  int length;
};
// The lead-byte ranges do not overlap, so at most one row fits. The narrowed second bytes shut out
// overlong forms (E0 80 80), surrogates (ED A0 80) and values above U+10FFFF (F4 90 80 80).
constexpr SequenceShape kShapes[] = {
    {{{0x00, 0x7F}}, 1},
    {{{0xC2, 0xDF}, {0x80, 0xBF}}, 2},
    {{{0xE0, 0xE0}, {0xA0, 0xBF}, {0x80, 0xBF}}, 3},
    {{{0xE1, 0xEC}, {0x80, 0xBF}, {0x80, 0xBF}}, 3},
    {{{0xED, 0xED}, {0x80, 0x9F}, {0x80, 0xBF}}, 3},
    {{{0xEE, 0xEF}, {0x80, 0xBF}, {0x80, 0xBF}}, 3},
    {{{0xF0, 0xF0}, {0x90, 0xBF}, {0x80, 0xBF}, {0x80, 0xBF}}, 4},
    {{{0xF1, 0xF3}, {0x80, 0xBF}, {0x80, 0xBF}, {0x80, 0xBF}}, 4},
    {{{0xF4, 0xF4}, {0x80, 0x8F}, {0x80, 0xBF}, {0x80, 0xBF}}, 4},
};

int SequenceLength(std::string_view text, std::size_t at) {
  for (const SequenceShape& shape : kShapes) {
    // Needs at <= text.size(), or the unsigned difference wraps. A text cut off after E2 82 fits
    // no row and gives 0.
    if (text.size() - at < static_cast<std::size_t>(shape.length)) continue;
    bool fits = true;
    for (int i = 0; i < shape.length && fits; ++i) {
      const auto byte = static_cast<uint8_t>(text[at + static_cast<std::size_t>(i)]);
      fits = byte >= shape.bytes[i].low && byte <= shape.bytes[i].high;
    }
    if (fits) return shape.length;
  }
  return 0;
}

// The controls as their UTF-8 bytes: C1 is C2 80..C2 9F, the bidirectional
// controls E2 80 AA..AE and E2 81 A6..A9.
bool IsControl(std::string_view sequence) {
  const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(sequence[i]); };
  switch (sequence.size()) {
    case 1:
      return byte(0) < 0x20 || byte(0) == 0x7F;
    case 2:
      // The table has already put the second byte at 80 or above, so the upper bound is enough.
      return byte(0) == 0xC2 && byte(1) <= 0x9F;
    case 3:
      return byte(0) == 0xE2 && ((byte(1) == 0x80 && byte(2) >= 0xAA && byte(2) <= 0xAE) ||
                                 (byte(1) == 0x81 && byte(2) >= 0xA6 && byte(2) <= 0xA9));
    default:
      return false;
  }
}

}  // namespace

std::string CleanTextFault(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const int length = SequenceLength(text, at);
    if (length == 0) return "ill-formed UTF-8 at byte " + std::to_string(at);
    if (IsControl(text.substr(at, static_cast<std::size_t>(length))))
      return "a control at byte " + std::to_string(at);
    at += static_cast<std::size_t>(length);
  }
  return "";
}
