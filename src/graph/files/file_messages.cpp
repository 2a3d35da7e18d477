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

std::string WholeFileMessage(std::string_view name, std::string_view what) {
  return CleanOutsideText(name) + ": " + std::string(what);
}

bool SplitFileMessage(std::string_view name, std::string_view message, long& line,
                      std::string_view& what) {
  const std::string shown = CleanOutsideText(name);
  if (!message.starts_with(shown) || message.size() <= shown.size() || message[shown.size()] != ':')
    return false;
  std::size_t at = shown.size() + 1;
  line = 0;
  const std::size_t digits = at;
  while (at < message.size() && message[at] >= '0' && message[at] <= '9' && line < 1000000000)
    line = line * 10 + (message[at++] - '0');
  if (at > digits) {
    if (at >= message.size() || message[at] != ':') return false;
    ++at;
  }
  if (message.compare(at, 1, " ") != 0) return false;
  what = message.substr(at + 1);
  return at > digits || IsWholeFileFault(what);
}

bool IsWholeFileFault(std::string_view what) {
  return what == kEmptyFile || what == kEmptyButComments ||
         (what.starts_with("this is ") && what.ends_with(", which graphroute does not read; "
                                                         "see --help for the formats"));
}

long MessageLine(std::string_view name, std::string_view message) {
  long line = 0;
  std::string_view what;
  return SplitFileMessage(name, message, line, what) ? line : 0;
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
