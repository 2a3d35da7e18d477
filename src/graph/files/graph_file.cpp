#include "graph/files/graph_file.h"

#include <cstring>

#include "graph/files/file_messages.h"
#include "graph/files/file_words.h"
#include "graph/files/format_readers.h"
#include "graph/files/graph_formats.h"
#include "platform/console/outside_text.h"

namespace {

// The end of the comment at `at` in `style`, or `at` when none starts there.
// DOT's own // and /* */ besides '#' (an unclosed one is no comment here, for
// the DOT reader to point at); DIMACS's are whole lines starting with the word c.
std::size_t CommentEnd(std::string_view bytes, std::size_t at, CommentStyle style) {
  const std::string_view rest = bytes.substr(at);
  const auto lineEnd = [&] {
    const std::size_t end = rest.find('\n');
    return end == std::string_view::npos ? bytes.size() : at + end;
  };
  switch (style) {
    case CommentStyle::kNone:
      return at;
    case CommentStyle::kHash:
      return HashCommentEnd(bytes, at);
    case CommentStyle::kPercent:
      return rest.starts_with('%') ? lineEnd() : at;
    case CommentStyle::kDimacs: {
      const bool lineStart = at == 0 || bytes[at - 1] == '\n';
      const bool word = rest.size() == 1 || IsTextBlank(static_cast<unsigned char>(rest[1]));
      return lineStart && rest.starts_with('c') && word ? lineEnd() : at;
    }
    case CommentStyle::kDot:
      break;
  }
  if (bytes[at] == '#') return HashCommentEnd(bytes, at);
  if (rest.starts_with("//")) return lineEnd();
  const std::size_t close = rest.starts_with("/*") ? rest.find("*/", 2) : std::string_view::npos;
  return close == std::string_view::npos ? at : at + close + 2;
}

// A file with nothing to read in its format: no bytes, or only blanks and
// comments. Each reader would say what it missed first; the file's emptiness
// says more.
bool HoldsNothing(std::string_view bytes, CommentStyle style) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  for (std::size_t at = 0; at < bytes.size();) {
    if (IsTextBlank(static_cast<unsigned char>(bytes[at]))) {
      ++at;
      continue;
    }
    const std::size_t end = CommentEnd(bytes, at, style);
    if (end == at) return false;
    at = end;
  }
  return true;
}

bool RefuseUnread(const GraphFormat& row, std::string_view name, std::string& message) {
  message = WholeFileMessage(name, "this is " + std::string(row.title) +
                                       ", which graphroute does not read; see --help for the "
                                       "formats");
  return false;
}

}  // namespace

bool ReadGraphFileAs(GraphFileFormat format, std::string_view name, std::string_view bytes,
                     const GraphReadOptions& options, GraphFile& out, std::string& message) {
  ClearGraph(out.graph);
  ClearVertexNames(out.names);
  out.vertexCount = 0;
  out.typing.clear();
  message.clear();
  out.format = format;
  const GraphFormat& row = FormatRow(format);
  if (row.read == nullptr) return RefuseUnread(row, name, message);
  if (HoldsNothing(bytes, row.comments)) {
    const bool blank = bytes.empty() || bytes == kByteOrderMark;
    message = WholeFileMessage(name, blank ? kEmptyFile : kEmptyButComments);
    return false;
  }
  return row.read(name, bytes, options, out, message);
}

bool ReadGraphFileAs(GraphFileFormat format, std::string_view name, std::string_view bytes,
                     GraphFile& out, std::string& message) {
  return ReadGraphFileAs(format, name, bytes, GraphReadOptions{}, out, message);
}

bool ReadGraphFile(std::string_view name, std::string_view bytes, const GraphReadOptions& options,
                   GraphFile& out, std::string& message) {
  const GraphFormat* told = FormatByEnding(name);
  if (told == nullptr) told = FormatByLook(bytes);
  if (told != nullptr) {
    if (told->read == nullptr) {
      ClearGraph(out.graph);
      ClearVertexNames(out.names);
      out.vertexCount = 0;
      out.typing.clear();
      return RefuseUnread(*told, name, message);
    }
    return ReadGraphFileAs(told->format, name, bytes, options, out, message);
  }
  if (ReadGraphFileAs(GraphFileFormat::kTyped, name, bytes, options, out, message)) return true;
  // Neither reads it: the fault is told by the format that read further, the typed one on a tie.
  const std::string typedMessage = message;
  if (ReadGraphFileAs(GraphFileFormat::kEdges, name, bytes, options, out, message)) return true;
  if (MessageLine(name, message) <= MessageLine(name, typedMessage)) {
    message = typedMessage;
    out.format = GraphFileFormat::kTyped;
  }
  return false;
}

bool ReadGraphFile(std::string_view name, std::string_view bytes, GraphFile& out,
                   std::string& message) {
  return ReadGraphFile(name, bytes, GraphReadOptions{}, out, message);
}

bool FormatNamed(std::string_view word, GraphFileFormat& format) {
  for (const GraphFormat& row : GraphFormats()) {
    if (row.name.empty() || word != row.name) continue;
    format = row.format;
    return true;
  }
  return false;
}

std::string FormatNames() {
  std::string names;
  std::string_view last;
  for (const GraphFormat& row : GraphFormats()) {
    if (row.name.empty()) continue;
    if (!last.empty()) names += (names.empty() ? "" : ", ") + std::string(last);
    last = row.name;
  }
  return names.empty() ? std::string(last) : names + " and " + std::string(last);
}
