/*
 * Compares and scans plain bytes without the locale, so a byte above 127 matches only itself.
 */
#include "graph/files/file_words.h"

namespace {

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

std::size_t HashCommentEnd(std::string_view bytes, std::size_t at) {
  if (at >= bytes.size() || bytes[at] != '#') return at;
  const std::size_t end = bytes.find('\n', at);
  // The newline is left for the caller, whose blank skipping then counts the line.
  return end == std::string_view::npos ? bytes.size() : end;
}
