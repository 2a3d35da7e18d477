#include "graph/files/graph_formats.h"

#include "graph/files/column_words.h"
#include "graph/files/file_words.h"
#include "graph/files/format_readers.h"

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && SameWordIgnoringCase(text.substr(0, start.size()), start);
}

// The readers of the first formats, which came before options.
bool ReadTyped(std::string_view name, std::string_view bytes, const GraphReadOptions&,
               GraphFile& out, std::string& message) {
  return ReadTypedGraph(name, bytes, out, message);
}
bool ReadEdges(std::string_view name, std::string_view bytes, const GraphReadOptions&,
               GraphFile& out, std::string& message) {
  return ReadEdgeListGraph(name, bytes, out, message);
}
bool ReadDot(std::string_view name, std::string_view bytes, const GraphReadOptions& options,
             GraphFile& out, std::string& message) {
  return ReadDotGraph(name, bytes, out, message, nullptr, options.undirected);
}

// GML's top level is "graph [", which DOT never starts with; igraph puts a
// Creator line before it.
bool LooksLikeGml(std::string_view text) {
  if (StartsWithIgnoringCase(text, "creator")) return true;
  if (!text.starts_with("graph")) return false;
  std::size_t at = 5;
  while (at < text.size() && IsTextBlank(static_cast<unsigned char>(text[at]))) ++at;
  return at < text.size() && text[at] == '[';
}
bool LooksLikeXml(std::string_view text) {
  return text.starts_with("<?xml") || text.starts_with("<graphml");
}
bool LooksLikeJson(std::string_view text) {
  return text.starts_with('{') || text.starts_with('[');
}
bool LooksLikeMatrixMarket(std::string_view text) {
  return StartsWithIgnoringCase(text, "%%MatrixMarket");
}
bool LooksLikeGraph6(std::string_view text) {
  return text.starts_with(">>graph6<<");
}
bool LooksLikeSparse6(std::string_view text) {
  return text.starts_with(">>sparse6<<") || text.starts_with(">>digraph6<<");
}
bool LooksLikeLeda(std::string_view text) {
  return text.starts_with("LEDA.GRAPH");
}

// The looks are tried in this order: GML before DOT, whose "graph" it shares.
// clang-format off
constexpr GraphFormat kFormats[] = {
    {GraphFileFormat::kTyped, "typed", "the typed format", "", nullptr, CommentStyle::kHash, ReadTyped},
    {GraphFileFormat::kGml, "gml", "GML", ".gml", LooksLikeGml, CommentStyle::kHash, ReadGmlGraph},
    {GraphFileFormat::kDot, "dot", "DOT", "", LooksLikeDot, CommentStyle::kDot, ReadDot},
    {GraphFileFormat::kEdges, "edges", "an edge list", ".edgelist .edges .ncol", nullptr, CommentStyle::kHash, ReadEdges},
    {GraphFileFormat::kCsv, "csv", "a CSV edge table", ".csv .tsv", nullptr, CommentStyle::kNone, ReadCsvGraph},
    {GraphFileFormat::kAdjlist, "adjlist", "an adjacency list", "", nullptr, CommentStyle::kHash, ReadAdjlistGraph},
    {GraphFileFormat::kMultilineAdjlist, "multiline-adjlist", "a multi-line adjacency list", "", nullptr, CommentStyle::kHash, ReadMultilineAdjlistGraph},
    // NetworkX gives both forms this ending.
    {GraphFileFormat::kAdjlist, "", "an adjacency list", ".adjlist", nullptr, CommentStyle::kHash, ReadEitherAdjlistGraph},
    {GraphFileFormat::kPajek, "pajek", "Pajek", ".net .paj", LooksLikePajek, CommentStyle::kPercent, ReadPajekGraph},
    {GraphFileFormat::kDimacs, "dimacs", "DIMACS", ".col .dimacs", LooksLikeDimacs, CommentStyle::kDimacs, ReadDimacsGraph},
    {GraphFileFormat::kGraphml, "graphml", "GraphML", ".graphml", LooksLikeXml, CommentStyle::kNone, ReadGraphMlGraph},
    {GraphFileFormat::kJson, "json", "node-link JSON", ".json", LooksLikeJson, CommentStyle::kNone, ReadNodeLinkJsonGraph},
    {GraphFileFormat::kTyped, "", "Matrix Market", ".mtx", LooksLikeMatrixMarket, CommentStyle::kNone, nullptr},
    {GraphFileFormat::kTyped, "", "graph6", ".g6", LooksLikeGraph6, CommentStyle::kNone, nullptr},
    {GraphFileFormat::kTyped, "", "sparse6", ".s6 .d6", LooksLikeSparse6, CommentStyle::kNone, nullptr},
    {GraphFileFormat::kTyped, "", "GEXF", ".gexf", nullptr, CommentStyle::kNone, nullptr},
    {GraphFileFormat::kTyped, "", "LEDA", ".gw .lgr", LooksLikeLeda, CommentStyle::kNone, nullptr},
    // Told by content only when no reader takes the file: its "# VERTEX" lines are comments elsewhere.
    {GraphFileFormat::kTyped, "", "LGL", ".lgl", nullptr, CommentStyle::kNone, nullptr},
};
// clang-format on

bool HasEnding(std::string_view name, std::string_view ending) {
  return name.size() > ending.size() &&
         SameWordIgnoringCase(name.substr(name.size() - ending.size()), ending);
}

}  // namespace

std::span<const GraphFormat> GraphFormats() {
  return kFormats;
}

const GraphFormat& FormatRow(GraphFileFormat format) {
  // The formats only named share kTyped, after the typed format's own row.
  for (const GraphFormat& row : kFormats)
    if (row.format == format) return row;
  return kFormats[0];
}

const GraphFormat* FormatByEnding(std::string_view name) {
  for (const GraphFormat& row : kFormats) {
    for (std::size_t at = 0; at < row.endings.size();) {
      std::size_t end = row.endings.find(' ', at);
      if (end == std::string_view::npos) end = row.endings.size();
      if (HasEnding(name, row.endings.substr(at, end - at))) return &row;
      at = end + 1;
    }
  }
  return nullptr;
}

const GraphFormat* FormatByLook(std::string_view bytes) {
  const std::string_view text = FirstMeaningfulLine(bytes);
  if (text.empty()) return nullptr;
  for (const GraphFormat& row : kFormats)
    if (row.looks != nullptr && row.looks(text)) return &row;
  return nullptr;
}

const GraphFormat* FormatTitled(std::string_view title) {
  for (const GraphFormat& row : kFormats)
    if (row.title == title) return &row;
  return nullptr;
}

// igraph's LGL: "# VERTEX" lines, each followed by its neighbours, one a
// line, perhaps with a weight. The weight tells it from an edge list whose
// comments are single words, whose second column is a vertex.
bool LooksLikeLgl(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  int vertexLines = 0;
  bool first = true;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(at, end - at);
    at = end + 1;
    while (!line.empty() && IsTextBlank(static_cast<unsigned char>(line.front())))
      line.remove_prefix(1);
    if (line.empty()) continue;
    const bool vertex = line.front() == '#';
    if (vertex) line.remove_prefix(1);
    std::string_view words[3];
    int count = 0;
    for (std::size_t i = 0; i < line.size() && count < 3;) {
      while (i < line.size() && IsTextBlank(static_cast<unsigned char>(line[i]))) ++i;
      const std::size_t start = i;
      while (i < line.size() && !IsTextBlank(static_cast<unsigned char>(line[i]))) ++i;
      if (i > start) words[count++] = line.substr(start, i - start);
    }
    if (vertex) {
      if (count != 1) return false;
      ++vertexLines;
    } else if (first || count == 0 || count > 2 || (count == 2 && !IsNumberWord(words[1]))) {
      return false;
    }
    first = false;
  }
  return vertexLines >= 2;
}

std::string_view FirstMeaningfulLine(std::string_view bytes) {
  std::size_t at = bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  while (at < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[at]);
    if (c == '#') {
      at = HashCommentEnd(bytes, at);
    } else if (IsTextBlank(c)) {
      ++at;
    } else {
      return bytes.substr(at);
    }
  }
  return {};
}

std::string_view LineOf(std::string_view text) {
  std::string_view line = text.substr(0, text.find('\n'));
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}
