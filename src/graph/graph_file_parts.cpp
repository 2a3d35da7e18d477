/*
 * Compares keywords, words fault messages and packs tokens into typed lines. File names and quoted
 * tokens pass through CleanOutsideText on their way into a message, while FileMessage takes `what`
 * as given. TypingLines appends to the caller's string and itself tracks only the open line's
 * length.
 */
#include "graph/graph_file_parts.h"

#include "platform/console/outside_text.h"
#include "platform/console/text_console.h"

namespace {

// A token is quoted in full up to this many characters, then cut.
constexpr std::size_t kQuotedLimit = 40;

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool SameWordIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

std::string FileMessage(std::string_view name, int line, std::string_view what) {
  return CleanOutsideText(name) + ":" + std::to_string(line) + ": " + std::string(what);
}

int LastLineOf(std::string_view bytes) {
  int line = 1;
  // The last byte is left out, so a closing line end adds no line: "a\nb\n" gives 2, and no bytes
  // give 1.
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
    if (bytes[i] == '\n') ++line;
  return line;
}

std::string Quoted(std::string_view token) {
  const bool cut = token.size() > kQuotedLimit;
  std::string quoted(1, '\'');
  // Cut before cleaning, so the limit counts the file's own bytes.
  quoted += CleanOutsideText(cut ? token.substr(0, kQuotedLimit) : token);
  quoted += cut ? "...'" : "'";
  return quoted;
}

void TypingLines::Token(std::string_view token) {
  const std::size_t needed = (lineLength_ == 0 ? 0 : 1) + token.size();
  if (lineLength_ + needed > static_cast<std::size_t>(kLineLimit)) EndLine();
  if (lineLength_ != 0) {
    typing_ += ' ';
    ++lineLength_;
  }
  typing_ += token;
  lineLength_ += token.size();
}

void TypingLines::Number(int number) {
  Token(std::to_string(number));
}

void TypingLines::EndLine() {
  if (lineLength_ == 0) return;
  typing_ += '\r';
  lineLength_ = 0;
}
