#include "graph/files/graph_file.h"

#include <bit>
#include <cstring>

#include "graph/files/file_words.h"
#include "graph/files/format_readers.h"

namespace {

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// DOT starts with a comment or one of its graph keywords; a typed file starts
// with a number. Blanks and '#' comments, which both formats pass over, come first.
bool LooksLikeDot(std::string_view bytes) {
  std::size_t at = bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  while (at < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[at]);
    if (c == '#') {
      at = HashCommentEnd(bytes, at);
    } else if (c <= ' ') {
      ++at;
    } else {
      break;
    }
  }
  if (at < bytes.size() && bytes[at] == '/') return true;
  std::size_t end = at;
  while (end < bytes.size() && IsLetter(bytes[end])) ++end;
  const std::string_view word = bytes.substr(at, end - at);
  return SameWordIgnoringCase(word, "graph") || SameWordIgnoringCase(word, "strict") ||
         SameWordIgnoringCase(word, "digraph");
}

}  // namespace

bool ReadGraphFile(std::string_view name, std::string_view bytes, GraphFile& out,
                   std::string& message) {
  ClearGraph(out.graph);
  out.vertexCount = 0;
  out.typing.clear();
  message.clear();
  if (LooksLikeDot(bytes)) {
    out.format = GraphFileFormat::kDot;
    return ReadDotGraph(name, bytes, out, message);
  }
  out.format = GraphFileFormat::kTyped;
  return ReadTypedGraph(name, bytes, out, message);
}

int EdgeCount(uint8_t vertexCount, const Graph& graph) {
  int ends = 0;
  for (int v = 1; v <= vertexCount; ++v) {
    for (const uint8_t byte : Row(graph, static_cast<uint8_t>(v)).bits) ends += std::popcount(byte);
  }
  return ends / 2;
}
