/*
 * Reads a token in one pass from left to right: sign, then "$" or decimal digits, gathering an
 * unsigned magnitude that is negated only at the end.
 */
#include "platform/console/number_input.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::optional<int32_t> ParseNumberToken(std::string_view token) {
  std::size_t i = 0;
  const bool negative = !token.empty() && token[0] == '-';
  if (!token.empty() && (token[0] == '+' || token[0] == '-')) i = 1;
  // Refuses an empty token and a lone sign, so token[i] below exists.
  if (i == token.size()) return std::nullopt;

  uint32_t magnitude = 0;
  if (token[i] == '$') {
    if (++i == token.size()) return std::nullopt;
    int significant = 0;
    for (; i < token.size(); ++i) {
      const int digit = HexDigit(token[i]);
      if (digit < 0) return std::nullopt;
      // Leading zeros don't count: "$000000001" is 1, while a ninth significant digit would
      // overflow 32 bits.
      if (significant > 0 || digit != 0) ++significant;
      if (significant > 8) return std::nullopt;
      magnitude = magnitude * 16 + static_cast<uint32_t>(digit);
    }
  } else {
    const uint32_t limit = negative ? 2147483648u : 2147483647u;
    for (; i < token.size(); ++i) {
      if (token[i] < '0' || token[i] > '9') return std::nullopt;
      const uint32_t digit = static_cast<uint32_t>(token[i] - '0');
      // Tested before multiplying, so magnitude can't wrap: at 214748364 a next digit 8 passes
      // only after "-".
      if (magnitude > (limit - digit) / 10) return std::nullopt;
      magnitude = magnitude * 10 + digit;
    }
  }
  // Two's complement: "-$1" is -1 and "-2147483648" fits.
  return static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
}
