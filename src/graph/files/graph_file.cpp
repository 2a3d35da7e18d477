#include "graph/files/graph_file.h"

#include <cstring>

#include "graph/files/file_words.h"
#include "graph/files/format_readers.h"
#include "platform/console/outside_text.h"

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

bool NamedAsEdgeList(std::string_view name) {
  for (const std::string_view ending : {".edgelist", ".edges"})
    if (name.size() > ending.size() &&
        SameWordIgnoringCase(name.substr(name.size() - ending.size()), ending))
      return true;
  return false;
}

// The end of the comment at `at` in `format`, or `at` when none starts there:
// '#' comments in all three, and DOT's own // and /* */ (an unclosed one is
// no comment here, for the DOT reader to point at).
std::size_t CommentEnd(std::string_view bytes, std::size_t at, GraphFileFormat format) {
  if (bytes[at] == '#') return HashCommentEnd(bytes, at);
  if (format != GraphFileFormat::kDot) return at;
  const std::string_view rest = bytes.substr(at);
  if (rest.starts_with("//")) {
    const std::size_t end = rest.find('\n');
    return end == std::string_view::npos ? bytes.size() : at + end;
  }
  const std::size_t close = rest.starts_with("/*") ? rest.find("*/", 2) : std::string_view::npos;
  return close == std::string_view::npos ? at : at + close + 2;
}

// A file with nothing to read in `format`: no bytes, or only blanks and
// comments. Each reader would say what it missed first; the file's emptiness
// says more.
bool HoldsNothing(std::string_view bytes, GraphFileFormat format) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  for (std::size_t at = 0; at < bytes.size();) {
    if (IsTextBlank(static_cast<unsigned char>(bytes[at]))) {
      ++at;
      continue;
    }
    const std::size_t end = CommentEnd(bytes, at, format);
    if (end == at) return false;
    at = end;
  }
  return true;
}

// The line a message "NAME:LINE: what" names, NAME as the message shows it.
int MessageLine(std::string_view name, std::string_view message) {
  int line = 0;
  for (std::size_t at = CleanOutsideText(name).size() + 1;
       at < message.size() && message[at] >= '0' && message[at] <= '9'; ++at)
    line = line * 10 + (message[at] - '0');
  return line;
}

}  // namespace

bool ReadGraphFileAs(GraphFileFormat format, std::string_view name, std::string_view bytes,
                     GraphFile& out, std::string& message) {
  ClearGraph(out.graph);
  ClearVertexNames(out.names);
  out.vertexCount = 0;
  out.typing.clear();
  message.clear();
  out.format = format;
  if (HoldsNothing(bytes, format)) {
    const bool blank = bytes.empty() || bytes == kByteOrderMark;
    message = CleanOutsideText(name) +
              (blank ? ": the file is empty" : ": the file is empty but for blanks and comments");
    return false;
  }
  switch (format) {
    case GraphFileFormat::kDot:
      return ReadDotGraph(name, bytes, out, message);
    case GraphFileFormat::kEdges:
      return ReadEdgeListGraph(name, bytes, out, message);
    case GraphFileFormat::kTyped:
      break;
  }
  return ReadTypedGraph(name, bytes, out, message);
}

bool ReadGraphFile(std::string_view name, std::string_view bytes, GraphFile& out,
                   std::string& message) {
  if (NamedAsEdgeList(name))
    return ReadGraphFileAs(GraphFileFormat::kEdges, name, bytes, out, message);
  if (LooksLikeDot(bytes)) return ReadGraphFileAs(GraphFileFormat::kDot, name, bytes, out, message);
  if (ReadGraphFileAs(GraphFileFormat::kTyped, name, bytes, out, message)) return true;
  // Neither reads it: the fault is told by the format that read further, the typed one on a tie.
  const std::string typedMessage = message;
  if (ReadGraphFileAs(GraphFileFormat::kEdges, name, bytes, out, message)) return true;
  if (MessageLine(name, message) <= MessageLine(name, typedMessage)) {
    message = typedMessage;
    out.format = GraphFileFormat::kTyped;
  }
  return false;
}

bool FormatNamed(std::string_view word, GraphFileFormat& format) {
  constexpr struct {
    std::string_view word;
    GraphFileFormat format;
  } kFormats[] = {{"typed", GraphFileFormat::kTyped},
                  {"dot", GraphFileFormat::kDot},
                  {"edges", GraphFileFormat::kEdges}};
  for (const auto& named : kFormats) {
    if (word != named.word) continue;
    format = named.format;
    return true;
  }
  return false;
}
