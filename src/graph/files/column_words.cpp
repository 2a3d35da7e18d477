#include "graph/files/column_words.h"

#include "graph/files/file_words.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The pairs of column names for an edge's two ends; `plain` when the pair
// reads as well as two vertex names.
struct EndColumns {
  std::string_view first;
  std::string_view second;
  bool plain;
};
constexpr EndColumns kEndColumns[] = {
    {"source", "target", false},
    {"from", "to", false},
    {"node1", "node2", false},
    {"node_1", "node_2", false},
    {"src", "dst", false},
    {"source", "destination", false},
    {"vertex1", "vertex2", false},
    {"u", "v", true},
    {"v1", "v2", true},
    {"id1", "id2", true},
    {"head", "tail", true},
    {"tail", "head", true},
    {"source_node", "target_node", false},
};

constexpr std::string_view kOtherColumns[] = {"id",    "label", "weight",  "type",  "name",
                                              "node",  "nodes", "edge",    "edges", "key",
                                              "value", "kind",  "interval"};

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsTextBlank(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && IsTextBlank(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

}  // namespace

bool IsNumberWord(std::string_view word) {
  if (!word.empty() && (word[0] == '+' || word[0] == '-')) word.remove_prefix(1);
  for (const std::string_view special : {"inf", "infinity", "nan"})
    if (SameWordIgnoringCase(word, special)) return true;
  std::size_t at = 0;
  std::size_t digits = 0;
  while (at < word.size() && IsDigit(word[at])) ++at, ++digits;
  if (at < word.size() && word[at] == '.') {
    ++at;
    while (at < word.size() && IsDigit(word[at])) ++at, ++digits;
  }
  if (digits == 0) return false;
  if (at < word.size() && (word[at] == 'e' || word[at] == 'E')) {
    ++at;
    if (at < word.size() && (word[at] == '+' || word[at] == '-')) ++at;
    const std::size_t exponent = at;
    while (at < word.size() && IsDigit(word[at])) ++at;
    if (at == exponent) return false;
  }
  return at == word.size();
}

bool IsKeyValueWord(std::string_view word) {
  const std::size_t equals = word.find('=');
  return equals != std::string_view::npos && equals > 0 && equals + 1 < word.size();
}

bool IsEdgeData(std::string_view rest, std::string_view& odd) {
  rest = Trimmed(rest);
  odd = {};
  if (rest.empty()) return true;
  if (rest.front() == '{') {
    if (rest.back() == '}') return true;
    odd = rest;
    return false;
  }
  // All numbers, or all key=value pairs: one kind a line.
  bool numbers = true;
  bool pairs = true;
  for (std::size_t at = 0; at < rest.size();) {
    while (at < rest.size() && IsTextBlank(static_cast<unsigned char>(rest[at]))) ++at;
    const std::size_t start = at;
    while (at < rest.size() && !IsTextBlank(static_cast<unsigned char>(rest[at]))) ++at;
    const std::string_view word = rest.substr(start, at - start);
    if (word.empty()) break;
    numbers = numbers && IsNumberWord(word);
    pairs = pairs && IsKeyValueWord(word);
    if (!numbers && !pairs) {
      odd = word;
      return false;
    }
  }
  return true;
}

bool AreEndColumns(std::string_view first, std::string_view second, bool plainWords) {
  first = Trimmed(first);
  second = Trimmed(second);
  for (const EndColumns& pair : kEndColumns)
    if ((plainWords || !pair.plain) && SameWordIgnoringCase(first, pair.first) &&
        SameWordIgnoringCase(second, pair.second))
      return true;
  return false;
}

bool IsOtherColumnName(std::string_view word) {
  word = Trimmed(word);
  for (const std::string_view other : kOtherColumns)
    if (SameWordIgnoringCase(word, other)) return true;
  return false;
}
