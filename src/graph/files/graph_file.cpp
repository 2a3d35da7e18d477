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

// Whether the first token, past blanks and '#' comments, is a run of digits
// (a sign before them too).
bool StartsWithNumber(std::string_view bytes) {
  std::string_view text = FirstMeaningfulLine(bytes);
  if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  return digits > 0 && (digits == text.size() || static_cast<unsigned char>(text[digits]) <= ' ' ||
                        text[digits] == '#');
}

bool RefuseUnread(const GraphFormat& row, std::string_view name, std::string& message) {
  message = WholeFileMessage(name, "this is " + std::string(row.title) +
                                       ", which graphroute does not read; see --help for the "
                                       "formats");
  return false;
}

// The file read by the reader of `row`, from a clean slate.
bool ReadWith(const GraphFormat& row, std::string_view name, std::string_view bytes,
              const GraphReadOptions& options, GraphFile& out, std::string& message) {
  ClearGraph(out.graph);
  ClearVertexNames(out.names);
  out.vertexCount = 0;
  out.typing.clear();
  message.clear();
  out.format = row.format;
  if (row.read == nullptr) return RefuseUnread(row, name, message);
  if (HoldsNothing(bytes, row.comments)) {
    const bool blank = bytes.empty() || bytes == kByteOrderMark;
    message = WholeFileMessage(name, blank ? kEmptyFile : kEmptyButComments);
    return false;
  }
  return row.read(name, bytes, options, out, message);
}

}  // namespace

bool ReadGraphFileAs(GraphFileFormat format, std::string_view name, std::string_view bytes,
                     const GraphReadOptions& options, GraphFile& out, std::string& message) {
  return ReadWith(FormatRow(format), name, bytes, options, out, message);
}

bool ReadGraphFileAs(GraphFileFormat format, std::string_view name, std::string_view bytes,
                     GraphFile& out, std::string& message) {
  return ReadGraphFileAs(format, name, bytes, GraphReadOptions{}, out, message);
}

bool ReadGraphFile(std::string_view name, std::string_view bytes, const GraphReadOptions& options,
                   GraphFile& out, std::string& message) {
  const GraphFormat* told = FormatByEnding(name);
  if (told == nullptr) told = FormatByLook(bytes);
  if (told != nullptr) return ReadWith(*told, name, bytes, options, out, message);
  if (ReadGraphFileAs(GraphFileFormat::kTyped, name, bytes, options, out, message)) return true;
  // A matrix reads as neither, but looks most like itself; so does LGL.
  if (RefuseAdjacencyMatrix(name, bytes, message)) {
    out.format = GraphFileFormat::kEdges;
    return false;
  }
  if (LooksLikeLgl(bytes)) return RefuseUnread(*FormatTitled("LGL"), name, message);
  // Neither reads it: the fault is told by the format that read further; on a
  // tie the typed one when the file starts with a number, as typed files do.
  const std::string typedMessage = message;
  if (ReadGraphFileAs(GraphFileFormat::kEdges, name, bytes, options, out, message)) return true;
  const long edgeLine = MessageLine(name, message);
  const long typedLine = MessageLine(name, typedMessage);
  if (edgeLine < typedLine || (edgeLine == typedLine && StartsWithNumber(bytes))) {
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
