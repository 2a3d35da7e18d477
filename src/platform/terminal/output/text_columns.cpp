#include "platform/terminal/output/text_columns.h"

#include <cstddef>

namespace {

bool Continues(char c) {
  // True for 10xxxxxx: of the bytes C3 A9, only A9 matches.
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Where the character after the first `count` of `text` starts.
std::size_t ColumnsEnd(std::string_view text, int count) {
  std::size_t end = 0;
  // A count of zero or less gives 0, one past the end text.size(), so substr cannot throw.
  for (int passed = 0; end < text.size() && passed < count; ++passed) {
    ++end;
    while (end < text.size() && Continues(text[end])) ++end;
  }
  return end;
}

}  // namespace

int ColumnsOf(std::string_view text) {
  int columns = 0;
  for (const char c : text) columns += !Continues(c);
  return columns;
}

std::string ClipToColumns(std::string_view text, int columns) {
  return std::string(text.substr(0, ColumnsEnd(text, columns)));
}

// The result points into the caller's text, which must outlive it.
std::string_view AfterColumns(std::string_view text, int skip) {
  return text.substr(ColumnsEnd(text, skip));
}

std::vector<std::string> WrapToColumns(std::string_view text, int columns) {
  std::vector<std::string> lines;
  if (columns < 1) return lines;
  std::string line;
  int lineColumns = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    std::string_view word = text.substr(at, text.find(' ', at) - at);
    at += word.size();
    int wordColumns = ColumnsOf(word);
    if (lineColumns > 0 && lineColumns + 1 + wordColumns > columns) {
      lines.push_back(std::move(line));
      line.clear();
      lineColumns = 0;
    }
    while (wordColumns > columns - lineColumns - (lineColumns > 0 ? 1 : 0)) {
      if (lineColumns > 0) {  // a long word starts a line of its own
        lines.push_back(std::move(line));
        line.clear();
        lineColumns = 0;
      }
      lines.push_back(ClipToColumns(word, columns));
      word = AfterColumns(word, columns);
      wordColumns -= columns;
    }
    if (wordColumns == 0) continue;
    if (lineColumns > 0) {
      line += ' ';
      ++lineColumns;
    }
    line.append(word);
    lineColumns += wordColumns;
  }
  if (lineColumns > 0) lines.push_back(std::move(line));
  return lines;
}
