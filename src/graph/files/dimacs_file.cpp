// DIMACS graphs (.col, .dimacs), as the colouring and clique challenges gave them.
#include <string_view>

#include "graph/files/file_words.h"
#include "graph/files/format_readers.h"

namespace {

// "c" alone or followed by a blank: a comment line.
bool IsCommentLine(std::string_view line) {
  return line.starts_with('c') &&
         (line.size() == 1 || IsTextBlank(static_cast<unsigned char>(line[1])));
}

}  // namespace

// Comment lines, then the problem line "p edge N M" ("p col", "p edges").
bool LooksLikeDimacs(std::string_view text) {
  while (IsCommentLine(text)) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return false;
    text.remove_prefix(end + 1);
    while (!text.empty() && IsTextBlank(static_cast<unsigned char>(text[0]))) text.remove_prefix(1);
  }
  if (!text.starts_with("p ") && !text.starts_with("p\t")) return false;
  std::size_t at = 1;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  std::size_t end = at;
  while (end < text.size() && text[end] > ' ') ++end;
  const std::string_view problem = text.substr(at, end - at);
  return problem == "edge" || problem == "edges" || problem == "col";
}
