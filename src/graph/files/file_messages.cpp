/*
 * Builds the parts of a fault message. File names and quoted tokens pass through CleanOutsideText,
 * but FileMessage adds `what` unchanged, so callers quote file text first.
 */
#include "graph/files/file_messages.h"

#include <cstddef>

#include "platform/console/outside_text.h"

namespace {

// A token is quoted in full up to this many characters, then cut.
constexpr std::size_t kQuotedLimit = 40;

}  // namespace

std::string FileMessage(std::string_view name, int line, std::string_view what) {
  return CleanOutsideText(name) + ":" + std::to_string(line) + ": " + std::string(what);
}

int LastLineOf(std::string_view bytes) {
  int line = 1;
  // The last byte is not looked at, so a final newline opens no further line: "a\nb\n" gives 2.
  // Writing i + 1 keeps empty input from wrapping below zero.
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
    if (bytes[i] == '\n') ++line;
  return line;
}

std::string Quoted(std::string_view token) {
  const bool cut = token.size() > kQuotedLimit;
  std::string quoted(1, '\'');
  quoted += CleanOutsideText(cut ? token.substr(0, kQuotedLimit) : token);
  quoted += cut ? "...'" : "'";
  return quoted;
}

std::string ControlCharacter(unsigned char c) {
  constexpr char kHex[] = "0123456789ABCDEF";
  return std::string("a control character (0x") + kHex[c >> 4] + kHex[c & 15] + ")";
}
